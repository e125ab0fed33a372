/*
 * Drives the login form. initWithRoot styles the form, makes this screen the login entry's
 * delegate and prefills the remembered user id in masked form. onLogin resolves and checks the
 * typed values, remembers the user id and sends the login request. handleResponseMessage checks
 * the reply, fills the session's login record and shows the personal menu, and viewWillAppear pops
 * this screen when a login is already held.
 */
#include "screens/personal/GrgnLoginViewController.h"

#include "model/Session.h"
#include "model/ReplyReaders.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UserDefaults.h"
#include "model/GrgnLoginReply.h"
#include "model/GrgnUserIdMask.h"
#include "screens/web/WebPageOpener.h"
#include "service/Constants.h"
#include "base/BackArrowButton.h"
#include "base/FormLook.h"
#include "base/Md5.h"

#include <QStringList>
#include <QWidget>

GrgnLoginViewController::GrgnLoginViewController(QObject *parent)
    : TAVOFormViewController(parent)
{
}

QString GrgnLoginViewController::incompleteReplyMessage()
{
    return QStringLiteral("登录信息不完整，请稍后重试!");
}

bool GrgnLoginViewController::initWithRoot(platform::FormRootPtr root)
{
    if (!TAVOFormViewController::initWithRoot(root))
        return false;
    setHeaderTitle(root->title());

    auto look = FormLook::ownAppearance(*root);
    FormLook::useBoldText(*look, 14);

    if (auto login = root->elementWithKey<platform::FormEntryElement>(QStringLiteral("login"))) {
        login->setDelegate(this);
        login->setAppearance(look->copy());
    }
    // The login button gets the primary button look built from this form's look.
    if (auto button = root->elementWithKey(QStringLiteral("loginButton")))
        button->setAppearance(FormLook::primaryButtonAppearance(*look));

    // The user id is sent as typed; the password only as its digest.
    registerListEntry(*root, QStringLiteral("userId"));
    auto userId = root->elementWithKey<platform::FormEntryElement>(QStringLiteral("userId"));
    if (userId) {
        userId->setReturnKeyType(platform::FormReturnKeyType::Done);
        // A remembered id is shown only if it is non-empty and GrgnUserIdMask::isSendable accepts
        // it, and then only in masked form.
        const QString remembered = platform::UserDefaults::standard().stringForKey(GrgnUserIdMask::kUserIdKey);
        if (!remembered.isEmpty() && GrgnUserIdMask::isSendable(remembered))
            userId->setTextValue(GrgnUserIdMask::masked(remembered));
    }
    return true;
}

void GrgnLoginViewController::viewWillAppear(bool animated)
{
    TAVOFormViewController::viewWillAppear(animated);
    const Session *session = Session::current();
    if (session && session->loginInfo()) {
        if (platform::NavigationController *nav = navigationController()) {
            // Only when this screen is the one on top; a login held means it has done its job.
            if (nav->topViewController() == this)
                nav->popViewControllerAnimated(false);
        }
    }
    // The back button is installed again on every appearance.
    initBackButtonItem();
}

void GrgnLoginViewController::initBackButtonItem()
{
    installBackArrowButton(*this, [this] { backButtonClick(); });
}

void GrgnLoginViewController::backButtonClick()
{
    // Back returns to the navigation root, not to the previous screen.
    if (platform::NavigationController *nav = navigationController())
        nav->popToRootViewControllerAnimated(false);
}

void GrgnLoginViewController::onLogin(platform::FormElement *)
{
    LoginInfo form;
    root()->fetchValueIntoObject(form);

    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    // The typed user id and the stored one go through GrgnUserIdMask::resolve; a null result stops
    // with the user-name alert.
    form.userId = GrgnUserIdMask::resolve(form.userId, defaults.stringForKey(GrgnUserIdMask::kUserIdKey));
    if (form.userId.isNull()) {
        showAlertMessage(QStringLiteral("请输入用户名!"));
        return;
    }
    // Only a null password is refused here; an empty but non-null one passes on.
    if (form.password.isNull()) {
        showAlertMessage(QStringLiteral("请输入密码!"));
        return;
    }
    // The user id is stored before the request is sent, so it stays remembered even when the login
    // later fails.
    defaults.setObject(form.userId, GrgnUserIdMask::kUserIdKey);
    defaults.synchronize();

    const QString digest = md5Encrypt(form.password).toUpper();
    // Clearing the focused widget ends any field edit before sending. This step is skipped if the
    // view never loaded.
    if (isViewLoaded()) {
        if (QWidget *focused = view()->window()->focusWidget())
            focused->clearFocus();
    }

    // A missing account type is sent as the empty text, so the four values stay paired.
    const QStringList names{kServIdKey, QStringLiteral("user"), QStringLiteral("pwd"), QStringLiteral("zjlx")};
    const QStringList values{kFuncIdZrrLogin, form.userId, digest,
                             form.accountType.isNull() ? QStringLiteral("") : form.accountType};
    // Names and values are each joined with kParamSeparator in the same order, so the n-th name
    // goes with the n-th value. kFuncIdZrrLogin is both the function id and the first value.
    sendDataToServer(kFuncIdZrrLogin, names.join(kParamSeparator), values.join(kParamSeparator));
}

void GrgnLoginViewController::onForgetPassword(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("忘记密码"), kServerBaseUrl, QStringLiteral("/grfw/pwd.html"));
}

void GrgnLoginViewController::openUrlWithWebView(const QString &title, const QString &prex, const QString &url)
{
    WebPage::open(navigationController(), title, WebPage::address(prex, url));
}

void GrgnLoginViewController::handleResponseMessage(const PmpRequestMessage &request,
                                                    const PmpResponsesMessage &response)
{
    // The base class handles the reply first. A reply that fails GrgnLoginReply::isComplete stops
    // with the tip and leaves the session unchanged.
    TAVOFormViewController::handleResponseMessage(request, response);
    const ReplyDetail detail = BusinessReply::fromResponse(response).detail();
    if (!GrgnLoginReply::isComplete(detail)) {
        // Nothing to log in with: holding a record would read as a completed login.
        showErrorTipMessage(incompleteReplyMessage());
        return;
    }
    Session *session = Session::current();
    // Without a current session, the reply is dropped.
    if (!session)
        return;
    // A new record is handed over once filled, so that the change is announced complete.
    std::shared_ptr<LoginInfo> info = session->loginInfo();
    const bool fresh = !info;
    if (fresh)
        info = std::make_shared<LoginInfo>();
    GrgnLoginReply::fill(*info, detail);
    if (fresh)
        session->setLoginInfo(info);

    // The menu is shown only if a form definition named "grmenuform" exists.
    if (platform::FormRootPtr menu = platform::FormDefinition::rootWithName(QStringLiteral("grmenuform")))
        displayViewControllerForRoot(menu);
}
