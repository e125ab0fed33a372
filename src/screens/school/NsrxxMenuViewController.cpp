/*
 * The taxpayer school's menu screen: each menu row either opens a school web page, pushes the
 * student login or registration screen, or sends a request through send, which joins field names
 * and values for sendDataToServer. Replies reach handleResponseMessage, which turns the reply's
 * detail into a result root and displays it. The buttons and badges on that root call back into
 * this screen through a guarded pointer, so they do nothing once the menu's object is gone. The
 * school login held by the current Session gates the user button, the course page and enrolment,
 * and logout clears it.
 */
#include "screens/school/NsrxxMenuViewController.h"

#include "model/Session.h"
#include "model/ReplyReaders.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/Fonts.h"
#include "model/NsrxxFuncIds.h"
#include "screens/school/NsrxxLoginViewController.h"
#include "screens/school/NsrxxLook.h"
#include "screens/school/NsrxxRegViewController.h"
#include "screens/school/NsrxxResultRoot.h"
#include "screens/school/NsrxxWebPage.h"
#include "screens/web/WebPageOpener.h"
#include "service/Constants.h"
#include "base/BackArrowButton.h"
#include "base/FormLook.h"
#include "base/Md5.h"

#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStringList>

namespace {

// A value the record lacks stands as the empty text, so names and values stay paired.
QString orEmpty(const QString &value)
{
    // Only nullness changes here; a value that is empty but not null passes through unchanged.
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

NsrxxMenuViewController::NsrxxMenuViewController(QObject *parent)
    : TAVOFormViewController(parent)
{
}

bool NsrxxMenuViewController::initWithRoot(platform::FormRootPtr root)
{
    // The root is styled only after the base accepts it; a false return leaves the screen
    // unstyled, and NsrxxScreens then hands out null.
    if (!TAVOFormViewController::initWithRoot(root))
        return false;
    platform::FormAppearancePtr look = FormLook::ownAppearance(*root);
    look->labelFont = platform::boldSystemFontOfSize(16);
    look->valueFont = platform::boldSystemFontOfSize(14);
    // This title lasts only until viewDidLoad, which replaces it with the fixed school title.
    setHeaderTitle(root->title());
    return true;
}

void NsrxxMenuViewController::viewDidLoad()
{
    platform::systemLog(QStringLiteral("VIEW DID LOAD"));
    TAVOFormViewController::viewDidLoad();
    installUserButton();
    setHeaderTitle(QStringLiteral("纳税人学堂"));
}

void NsrxxMenuViewController::installUserButton()
{
    const QPixmap picture = QPixmap::fromImage(platform::Bundle::image(QStringLiteral("images/login_user_ren.gif")));
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("userButton"));
    button->setFixedSize(24, 24);
    button->setFlat(true);
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(24, 24));
    // Touch down, as the platform's button is wired.
    connect(button, &QPushButton::pressed, this, &NsrxxMenuViewController::queryUserInfo);
    navigationItem()->setRightBarButtonItem(new platform::BarButtonItem(button));
}

void NsrxxMenuViewController::initBackButtonItem()
{
    // The arrow pops without animation through backButtonClick, like the registration screen's
    // arrow.
    installBackArrowButton(*this, [this] { backButtonClick(); });
}

void NsrxxMenuViewController::backButtonClick()
{
    // With no navigation controller the click does nothing.
    if (platform::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
}

void NsrxxMenuViewController::viewWillAppear(bool)
{
}

void NsrxxMenuViewController::viewDidAppear(bool)
{
    platform::systemLog(QStringLiteral("viewDidAppear"));
}

void NsrxxMenuViewController::viewWillDisappear(bool)
{
    platform::systemLog(QStringLiteral("viewWillDisappear"));
}

void NsrxxMenuViewController::viewDidDisappear(bool)
{
    platform::systemLog(QStringLiteral("viewDidDisappear"));
}

void NsrxxMenuViewController::xxjsQuery(platform::FormElement *)
{
    // WebPage::address joins the server base and the page path; the same pattern serves the next
    // two rows.
    openUrlWithWebView(QStringLiteral("学堂介绍"), kServerBaseUrl, QStringLiteral("/nsrxx/info.html"));
}

void NsrxxMenuViewController::kcggQuery(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("课程公告"), kServerBaseUrl, QStringLiteral("/nsrxx/kcgg.html"));
}

void NsrxxMenuViewController::pxkjQuery(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("培训课件"), kServerBaseUrl, QStringLiteral("/nsrxx/pxkj.html"));
}

void NsrxxMenuViewController::pxspQuery(platform::FormElement *)
{
    // This row only shows a notice; nothing is sent and no screen opens.
    NsrxxLook::showNotice(QStringLiteral("功能正在开发中，敬请期待！"));
}

void NsrxxMenuViewController::xydlQuery(platform::FormElement *)
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    // The bar is shown before the push, so it stays visible even when the form definition fails
    // and nothing is pushed.
    nav->setNavigationBarHidden(false, false);
    // A new login screen is built on each tap, so no typed state carries over from an earlier
    // visit.
    auto screen = std::make_shared<NsrxxLoginViewController>();
    if (screen->initWithRoot(platform::FormDefinition::rootWithName(QStringLiteral("nsrxxloginform"))))
        nav->pushViewController(screen, true);
}

void NsrxxMenuViewController::xyzcQuery(platform::FormElement *)
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    nav->setNavigationBarHidden(false, false);
    auto screen = std::make_shared<NsrxxRegViewController>();
    if (screen->initWithRoot(platform::FormDefinition::rootWithName(QStringLiteral("nsrxxregform"))))
        nav->pushViewController(screen, true);
    platform::systemLog(QStringLiteral("学员登录"));
}

void NsrxxMenuViewController::wdkcQuery(platform::FormElement *)
{
    const std::shared_ptr<NsrxxLoginInfo> login = heldLogin();
    // The page needs both values; a login whose reply gave either none cannot open it.
    if (!login || login->xyxh.isNull() || login->dltxid.isNull()) {
        NsrxxLook::showNotice(NsrxxLook::notLoggedInMessage());
        return;
    }
    // myCoursesAddress percent-encodes both values before they go into the query.
    WebPage::open(navigationController(), QStringLiteral("我的课程"),
                  NsrxxWebPage::myCoursesAddress(kServerBaseUrl, login->xyxh, login->dltxid));
}

void NsrxxMenuViewController::openUrlWithWebView(const QString &title, const QString &prex, const QString &url)
{
    WebPage::open(navigationController(), title, WebPage::address(prex, url));
}

void NsrxxMenuViewController::queryUserInfo()
{
    // Only the presence of a login is checked here; a missing field goes out as empty text through
    // orEmpty.
    const std::shared_ptr<NsrxxLoginInfo> login = heldLogin();
    if (!login) {
        NsrxxLook::showNotice(NsrxxLook::notLoggedInMessage());
        return;
    }
    // Names and values are paired by position, so the two lists must keep the same order and
    // length.
    const QStringList names{QStringLiteral("grzjhm"), QStringLiteral("GRPASSWORD"), QStringLiteral("grzjlx"),
                            QStringLiteral("YHDLLX")};
    // The password goes only as its MD5 digest. The last value is the fixed text "01", paired with
    // YHDLLX.
    const QStringList values{orEmpty(login->userId), md5Encrypt(orEmpty(login->password)),
                             orEmpty(login->accountType), QStringLiteral("01")};
    send(kFuncIdNsrxxLogin, names, values);
}

void NsrxxMenuViewController::handleResponseMessage(const PmpRequestMessage &request,
                                                    const PmpResponsesMessage &response)
{
    // The base handling runs first, before any result screen is built.
    TAVOFormViewController::handleResponseMessage(request, response);
    const ReplyDetail detail = BusinessReply::fromResponse(response).detail();
    platform::systemLog(QStringLiteral("function       %1").arg(request.funcId()));
    platform::systemLog(QStringLiteral("(%1)").arg(detail.listNames().join(QStringLiteral(", "))));

    // QPointer turns null when this object is destroyed, so each action below checks it before
    // calling back.
    const QPointer<NsrxxMenuViewController> menu(this);
    NsrxxResultRoot::RowActions actions;
    actions.logout = [menu] {
        if (menu)
            menu->logout();
    };
    actions.courseDetail = [menu](const QString &kcBm) {
        if (menu)
            menu->courseDetailQuery(kcBm);
    };
    actions.coursewareDetail = [menu](const QString &kjBm) {
        if (menu)
            menu->coursewareDetailQuery(kjBm);
    };
    actions.enrol = [menu](const QString &kcBm) {
        if (menu)
            menu->enrolQuery(kcBm);
    };
    // The logout button's look is derived from this menu root's effective appearance, not from the
    // result root.
    actions.logoutAppearance = FormLook::primaryButtonAppearance(*root()->effectiveAppearance());

    // build picks the title and the row elements by the request's function id; an id it does not
    // list gets a null title and plain label rows.
    displayViewControllerForRoot(NsrxxResultRoot::build(request.funcId(), detail, actions));
}

std::shared_ptr<NsrxxLoginInfo> NsrxxMenuViewController::heldLogin()
{
    const Session *session = Session::current();
    // No session counts as no login, so callers show the not-logged-in notice.
    return session ? session->nsrxxLoginInfo() : nullptr;
}

void NsrxxMenuViewController::logout()
{
    // The session's school login is cleared before the pop, so later actions already see no login.
    if (Session *session = Session::current())
        session->setNsrxxLoginInfo(nullptr);
    if (platform::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}

void NsrxxMenuViewController::courseDetailQuery(const QString &kcBm)
{
    // Each detail request sends a single name and value pair, with the name written in exactly the
    // case the server is sent.
    send(NsrxxFuncIds::kKcxxMx, {QStringLiteral("kc_bm")}, {orEmpty(kcBm)});
}

void NsrxxMenuViewController::coursewareDetailQuery(const QString &kjBm)
{
    send(NsrxxFuncIds::kKjxxMx, {QStringLiteral("KJ_BM")}, {orEmpty(kjBm)});
}

void NsrxxMenuViewController::enrolQuery(const QString &kcBm)
{
    const std::shared_ptr<NsrxxLoginInfo> login = heldLogin();
    if (!login) {
        NsrxxLook::showNotice(NsrxxLook::notLoggedInMessage());
        return;
    }
    const QStringList names{QStringLiteral("kc_bm"), QStringLiteral("xyxh"), QStringLiteral("nsrid"),
                            QStringLiteral("dltxid")};
    // nsrid always goes as the literal text "null", while missing login values go as empty text.
    const QStringList values{orEmpty(kcBm), orEmpty(login->xyxh), QStringLiteral("null"), orEmpty(login->dltxid)};
    send(NsrxxFuncIds::kXybm, names, values);
}

void NsrxxMenuViewController::send(const QString &funcId, const QStringList &names, const QStringList &values)
{
    // For example, names {"kc_bm", "xyxh"} and values {"K1", "7"} become "kc_bm" kParamSeparator
    // "xyxh" and "K1" kParamSeparator "7"; the server pairs them by position.
    sendDataToServer(funcId, names.join(kParamSeparator), values.join(kParamSeparator));
}
