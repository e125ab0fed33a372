/*
 * Runs the personal-services menu on top of GrgnMxQueryViewController. The current session is
 * taken once at construction and read by every login-dependent action: building the
 * basic-information form, building the personal web page addresses, and logging out. Each
 * appearance puts a user button on the right of the bar. Pressing it builds the information root
 * from the login's name and value lists on first use and displays it, and that root's logout
 * button clears the login and returns to the navigation root.
 */
#include "screens/personal/GrgnMenuViewController.h"

#include "model/Session.h"
#include "platform/formkit/FormElements.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/Fonts.h"
#include "screens/personal/GrgnWebPage.h"
#include "screens/web/WebPageOpener.h"
#include "service/Constants.h"
#include "base/BackArrowButton.h"
#include "base/FormLook.h"

#include <QIcon>
#include <QPixmap>
#include <QPushButton>

GrgnMenuViewController::GrgnMenuViewController(QObject *parent)
    : GrgnMxQueryViewController(parent)
    , _buttonAppearance(FormLook::primaryButtonAppearance(*platform::FormAppearance::defaultAppearance()))
{
    // Kept for the controller's whole life; if it is null here, every login-dependent action
    // behaves as if there were no login.
    _appDelegate = Session::current();
}

bool GrgnMenuViewController::initWithRoot(platform::FormRootPtr root)
{
    if (!GrgnMxQueryViewController::initWithRoot(root))
        return false;
    auto look = FormLook::ownAppearance(*root);
    // The labels and values of this root use bold 16 and bold 14.
    look->labelFont = platform::boldSystemFontOfSize(16);
    look->valueFont = platform::boldSystemFontOfSize(14);
    setHeaderTitle(root->title());
    return true;
}

void GrgnMenuViewController::viewDidLoad()
{
    platform::systemLog(QStringLiteral("VIEW WILL DIDLOAD"));
    GrgnMxQueryViewController::viewDidLoad();
    setHeaderTitle(QStringLiteral("个人服务"));
}

void GrgnMenuViewController::viewWillAppear(bool animated)
{
    GrgnMxQueryViewController::viewWillAppear(animated);
    // A new button is made on every appearance and replaces the previous right bar item.
    const QPixmap image = QPixmap::fromImage(platform::Bundle::image(QStringLiteral("images/login_user_ren.gif")));
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("userButton"));
    button->setFixedSize(24, 24);
    button->setIcon(QIcon(image));
    button->setIconSize(QSize(24, 24));
    button->setFlat(true);
    // Fires on press rather than on release.
    connect(button, &QPushButton::pressed, this, &GrgnMenuViewController::queryUserInfo);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(button));
}

void GrgnMenuViewController::initBackButtonItem()
{
    installBackArrowButton(*this, [this] { backButtonClick(); });
}

void GrgnMenuViewController::backButtonClick()
{
    // Back pops one screen, unlike the login screen's back, which pops to the root.
    if (platform::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
}

void GrgnMenuViewController::queryUserInfo()
{
    const std::shared_ptr<LoginInfo> login = _appDelegate ? _appDelegate->loginInfo() : nullptr;
    // The root is built only once, from the login held at that moment, and later presses reuse it.
    // With no login and no cached root, nothing is shown.
    if (!_userInfoRoot && login)
        _userInfoRoot = createUserInfoRootElement(login->nameArray.value_or(QStringList()),
                                                  login->valueArray.value_or(QStringList()));
    if (_userInfoRoot)
        displayViewControllerForRoot(_userInfoRoot);
}

platform::FormRootPtr GrgnMenuViewController::createUserInfoRootElement(const QStringList &nameArray,
                                                                        const QStringList &valueArray)
{
    auto root = std::make_shared<platform::FormRoot>();
    root->setGrouped(true);
    root->setTitle(QStringLiteral("个人基本信息"));
    // Names GrgnJbxxViewController as the controller for this root.
    root->setControllerName(QStringLiteral("GrgnJbxxViewController"));

    auto info = std::make_shared<platform::FormSection>(QStringLiteral("个人基本信息"));
    for (qsizetype i = 0; i < nameArray.size(); ++i) {
        // Values pair with names by index. With three names and two values, the third label gets
        // empty text; extra values are dropped.
        const QString value = i < valueArray.size() ? valueArray.at(i) : QStringLiteral("");
        info->addElement(std::make_shared<platform::FormLabelElement>(nameArray.at(i), value));
    }
    root->addSection(info);

    auto actions = std::make_shared<platform::FormSection>();
    auto logoutButton = std::make_shared<platform::FormButtonElement>(QStringLiteral("退出登录"));
    logoutButton->setKey(QStringLiteral("logoutButton"));
    logoutButton->setAppearance(_buttonAppearance);
    // The root outlives this menu only on the information screen, which the pop below ends.
    QPointer<GrgnMenuViewController> self(this);
    logoutButton->setOnSelected([self](platform::FormElement &) {
        if (self)
            self->logout();
    });
    actions->addElement(logoutButton);
    root->addSection(actions);
    return root;
}

void GrgnMenuViewController::logout()
{
    // The session's login is cleared first, and then the stack returns to its root.
    if (_appDelegate)
        _appDelegate->setLoginInfo(nullptr);
    if (platform::NavigationController *nav = navigationController())
        nav->popToRootViewControllerAnimated(false);
}

void GrgnMenuViewController::openUrlWithWebView(const QString &title, const QString &prex, const QString &url)
{
    const std::shared_ptr<LoginInfo> login = _appDelegate ? _appDelegate->loginInfo() : nullptr;
    // With no login, a null pointer is passed to personalPageAddress.
    WebPage::open(navigationController(), title, GrgnWebPage::personalPageAddress(prex, url, login.get()));
}

void GrgnMenuViewController::grsbmxQuery(platform::FormElement *)
{
    // Each query opens one personal page under kServerBaseUrl through openUrlWithWebView, with its
    // own title and path.
    openUrlWithWebView(QStringLiteral("个人申报明细查询"), kServerBaseUrl, QStringLiteral("/grfw/gsmx/query.html"));
}

void GrgnMenuViewController::grwsqkQuery(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("个人完税情况查询"), kServerBaseUrl, QStringLiteral("/grfw/wsqk/query.html"));
}

void GrgnMenuViewController::zmkjqkQuery(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("个税证明开具查询"), kServerBaseUrl, QStringLiteral("/grfw/zmkj/list.html"));
}

void GrgnMenuViewController::grcbxxQuery(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("个人参保信息查询"), kServerBaseUrl, QStringLiteral("/grfw/grcbxx/list.html"));
}

void GrgnMenuViewController::sbjfxxQuery(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("社保缴费信息查询"), kServerBaseUrl, QStringLiteral("/grfw/sbkfxxcx/query.html"));
}

void GrgnMenuViewController::yktxxQuery(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("一卡通信息查询"), kServerBaseUrl, QStringLiteral("/grfw/ykt/list.html"));
}

void GrgnMenuViewController::sbzmdyQuery(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("社保证明打印查询"), kServerBaseUrl, QStringLiteral("/grfw/zmkj/list/sb.html"));
}

void GrgnMenuViewController::yhwtdtQuery(platform::FormElement *)
{
}
