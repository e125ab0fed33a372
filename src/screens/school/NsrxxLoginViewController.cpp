/*
 * Runs the school login form. onLogin checks that a user id and password were entered, clears
 * keyboard focus, and sends the id with the md5Encrypt digest of the password under
 * kFuncIdNsrxxLogin. handleResponseMessage acts only on that id. A rejected code shows the
 * server's message. An accepted one reads the form again, updates or creates the session's school
 * login record through NsrxxLoginRecord, and goes back one screen.
 */
#include "screens/school/NsrxxLoginViewController.h"

#include "model/Session.h"
#include "model/NsrxxLoginInfo.h"
#include "model/ReplyReaders.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "model/NsrxxFuncIds.h"
#include "screens/school/NsrxxLoginRecord.h"
#include "screens/school/NsrxxLook.h"
#include "screens/web/WebPageOpener.h"
#include "service/Constants.h"
#include "base/BackArrowButton.h"
#include "base/FormLook.h"
#include "base/Md5.h"

#include <QStringList>
#include <QWidget>

NsrxxLoginViewController::NsrxxLoginViewController(QObject *parent)
    : TAVOFormViewController(parent)
{
}

bool NsrxxLoginViewController::initWithRoot(platform::FormRootPtr root)
{
    if (!TAVOFormViewController::initWithRoot(root))
        return false;
    setHeaderTitle(root->title());
    platform::FormAppearancePtr look = FormLook::ownAppearance(*root);
    // The bold text is applied to look before entryLook is copied from it.
    FormLook::useBoldText(*look, 14);

    // One look for both entries, taken after the fonts were set.
    const platform::FormAppearancePtr entryLook = look->copy();
    if (auto login = root->elementWithKey<platform::FormEntryElement>(QStringLiteral("login"))) {
        login->setDelegate(this);
        login->setAppearance(entryLook);
    }
    if (auto password = root->elementWithKey(QStringLiteral("password")))
        password->setAppearance(entryLook);
    // The user id is sent as typed; the password only as its digest.
    registerListEntry(*root, QStringLiteral("login"));
    if (auto button = root->elementWithKey(QStringLiteral("loginButton")))
        button->setAppearance(FormLook::primaryButtonAppearance(*look));
    return true;
}

// Does nothing, so the base class's view-appearing steps do not run for this screen.
void NsrxxLoginViewController::viewWillAppear(bool)
{
}

void NsrxxLoginViewController::initBackButtonItem()
{
    // The back arrow calls backButtonClick, which pops without animation.
    installBackArrowButton(*this, [this] { backButtonClick(); });
}

void NsrxxLoginViewController::backButtonClick()
{
    if (platform::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
}

void NsrxxLoginViewController::onLogin(platform::FormElement *)
{
    NsrxxLoginInfo form;
    root()->fetchValueIntoObject(form);
    // Only a null text stops here; an entry that is empty but not null goes on to be sent.
    if (form.userId.isNull()) {
        showAlertMessage(QStringLiteral("请输入用户名!"));
        return;
    }
    if (form.password.isNull()) {
        showAlertMessage(QStringLiteral("请输入密码!"));
        return;
    }
    // Only the digest is sent; the typed password is not put into the request.
    const QString digest = md5Encrypt(form.password);
    // Focus is cleared from whichever widget holds it in the key window before the request is
    // sent.
    if (platform::Window *window = platform::Window::keyWindow()) {
        if (QWidget *focused = window->focusWidget())
            focused->clearFocus();
    }

    // A form without an account type sends the empty text in its place, so the lists stay paired.
    const QStringList names{kServIdKey, QStringLiteral("grzjhm"), QStringLiteral("GRPASSWORD"),
                            QStringLiteral("grzjlx"), QStringLiteral("YHDLLX")};
    const QStringList values{kFuncIdNsrxxLogin, form.userId, digest,
                             form.accountType.isNull() ? QStringLiteral("") : form.accountType,
                             QStringLiteral("01")};
    sendDataToServer(kFuncIdNsrxxLogin, names.join(kParamSeparator), values.join(kParamSeparator));
}

void NsrxxLoginViewController::onForgetPassword(platform::FormElement *)
{
    openUrlWithWebView(QStringLiteral("忘记密码"), kServerBaseUrl, QStringLiteral("/nsrxx/pwd.html"));
}

void NsrxxLoginViewController::openUrlWithWebView(const QString &title, const QString &prex, const QString &url)
{
    WebPage::open(navigationController(), title, WebPage::address(prex, url));
}

void NsrxxLoginViewController::handleResponseMessage(const PmpRequestMessage &request,
                                                     const PmpResponsesMessage &response)
{
    TAVOFormViewController::handleResponseMessage(request, response);
    // Replies to other function ids get only the base handling.
    if (request.funcId() != kFuncIdNsrxxLogin)
        return;
    const BusinessReply reply = BusinessReply::fromResponse(response);
    // Any code other than the accepted one shows the server's message, with a null message shown
    // as empty text, and the screen stays.
    if (reply.rtnCode() != NsrxxLoginRecord::kAcceptedCode) {
        NsrxxLook::showNotice(reply.rtnMsg().isNull() ? QStringLiteral("") : reply.rtnMsg());
        return;
    }

    NsrxxLoginInfo form;
    // The form is read again at reply time, so the stored user id and password are what the fields
    // hold now.
    root()->fetchValueIntoObject(form);
    if (Session *session = Session::current()) {
        // A new record is handed over once filled, so that the change is announced complete.
        std::shared_ptr<NsrxxLoginInfo> held = session->nsrxxLoginInfo();
        const bool fresh = !held;
        if (fresh)
            held = std::make_shared<NsrxxLoginInfo>();
        NsrxxLoginRecord::update(*held, form, reply.detail().schoolList());
        if (fresh)
            session->setNsrxxLoginInfo(held);
    }
    if (platform::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(true);
}
