/*
 * Student registration screen: sendJym asks the server for an SMS code for the typed mobile
 * number, smsCodeReceived keeps the code and its message id from the reply, and sendReg checks the
 * form and compares the typed code with the kept one before sending the registration.
 * handleResponseMessage routes each reply by the request's function id. A sendJym reply carrying a
 * code must therefore arrive before sendReg can pass. An accepted registration shows a success
 * notice and pops the screen; any other answer shows the server's message.
 */
#include "screens/school/NsrxxRegViewController.h"

#include "model/JsonText.h"
#include "model/NsrxxRegInfo.h"
#include "model/ReplyReaders.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SystemLog.h"
#include "model/NsrxxFuncIds.h"
#include "screens/school/NsrxxLoginRecord.h"
#include "screens/school/NsrxxLook.h"
#include "service/Constants.h"
#include "service/SecretMask.h"
#include "base/BackArrowButton.h"
#include "base/FormLook.h"
#include "base/Md5.h"

#include <QJsonArray>
#include <QStringList>

namespace {

// A value the form lacks goes out as the empty text, so names and values stay paired.
QString orEmpty(const QString &value)
{
    // Only a null value changes; an empty value is sent as it is.
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

NsrxxRegViewController::NsrxxRegViewController(QObject *parent)
    : TAVOFormViewController(parent)
{
}

bool NsrxxRegViewController::initWithRoot(platform::FormRootPtr root)
{
    if (!TAVOFormViewController::initWithRoot(root))
        return false;
    setHeaderTitle(root->title());
    platform::FormAppearancePtr look = FormLook::ownAppearance(*root);
    FormLook::useBoldText(*look, 14);

    // This screen becomes the delegate of the login entry only when the definition has that
    // element as an entry element.
    if (auto login = root->elementWithKey<platform::FormEntryElement>(QStringLiteral("login")))
        login->setDelegate(this);
    if (auto password = root->elementWithKey(QStringLiteral("password")))
        password->setAppearance(look->copy());
    // The document and mobile numbers are sent as typed; the password only as its digest.
    registerListEntry(*root, QStringLiteral("login"));
    registerListEntry(*root, QStringLiteral("sjhm"));

    // Both buttons share one appearance object, derived from the root's look.
    const platform::FormAppearancePtr buttonLook = FormLook::primaryButtonAppearance(*look);
    if (auto button = root->elementWithKey(QStringLiteral("sendjym")))
        button->setAppearance(buttonLook);
    if (auto button = root->elementWithKey(QStringLiteral("sendreg")))
        button->setAppearance(buttonLook);
    return true;
}

void NsrxxRegViewController::initBackButtonItem()
{
    installBackArrowButton(*this, [this] { backButtonClick(); });
}

void NsrxxRegViewController::backButtonClick()
{
    if (platform::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
}

void NsrxxRegViewController::sendJym(platform::FormElement *)
{
    NsrxxRegInfo form;
    root()->fetchValueIntoObject(form);
    // A number shorter than 11 characters returns silently, with no notice. For example,
    // "1380013800" (10 characters) sends nothing, while any text of 11 or more characters is sent.
    if (form.sjhm.size() < 11)
        return;

    const QStringList names{QStringLiteral("dxlb"), QStringLiteral("dhhm"),    QStringLiteral("fssj"),
                            QStringLiteral("dxnr"), QStringLiteral("suspend"), QStringLiteral("xyxh"),
                            QStringLiteral("xmm")};
    // These values pair by position with the seven names above; apart from the number, each is a
    // fixed text.
    const QStringList values{QStringLiteral("nsrxx_xyzc"), form.sjhm,          QStringLiteral("null"),
                             QStringLiteral("null"),       QStringLiteral("0"), QStringLiteral("null"),
                             QStringLiteral("null")};
    // Only the count is logged, not the number.
    platform::systemLog(QStringLiteral("valueArray count %1").arg(values.size()));
    sendDataToServer(NsrxxFuncIds::kSmsCode, names.join(kParamSeparator), values.join(kParamSeparator));
}

void NsrxxRegViewController::sendReg(platform::FormElement *)
{
    NsrxxRegInfo form;
    root()->fetchValueIntoObject(form);
    // The checks run in this order and stop at the first failure, so only one notice shows per
    // tap.
    if (form.sjhm.isEmpty()) {
        NsrxxLook::showNotice(QStringLiteral("手机号码不能为空"));
        return;
    }
    if (form.zjhm.isEmpty()) {
        NsrxxLook::showNotice(QStringLiteral("证件号码不能为空"));
        return;
    }
    // A null password or confirmation fails. Two equal texts pass, whatever their length.
    if (form.mima.isNull() || form.remima.isNull() || form.mima != form.remima) {
        NsrxxLook::showNotice(QStringLiteral("密码和确认密码不一致"));
        return;
    }
    // No code received yet matches nothing.
    if (form.yzm.isNull() || _jym.isNull() || form.yzm != _jym) {
        NsrxxLook::showNotice(QStringLiteral("验证码错误"));
        return;
    }

    const QStringList names{QStringLiteral("jym"),  QStringLiteral("dxid"), QStringLiteral("dlmm"),
                            QStringLiteral("sjhm"), QStringLiteral("zjhm"), QStringLiteral("zjlx")};
    // _jym equals the typed code at this point. _dxid is empty when the code reply lacked it.
    const QStringList values{_jym,      orEmpty(_dxid), md5Encrypt(form.mima),
                             form.sjhm, form.zjhm,      orEmpty(form.zjlx)};
    sendDataToServer(NsrxxFuncIds::kRegister, names.join(kParamSeparator), values.join(kParamSeparator));
}

void NsrxxRegViewController::handleResponseMessage(const PmpRequestMessage &request,
                                                   const PmpResponsesMessage &response)
{
    TAVOFormViewController::handleResponseMessage(request, response);
    // Replies to other function ids get only the base handling.
    if (request.funcId() == NsrxxFuncIds::kSmsCode)
        smsCodeReceived(response);
    else if (request.funcId() == NsrxxFuncIds::kRegister)
        registrationAnswered(response);
}

void NsrxxRegViewController::smsCodeReceived(const PmpResponsesMessage &response)
{
    const BusinessReply reply = BusinessReply::fromResponse(response);
    // The rows carry the code itself: only the masked list reaches the log.
    const QJsonValue list = reply.messageInfo().value(kMessageListKey);
    platform::systemLog(QStringLiteral("funcid %1").arg(jsonLogText(SecretMask::maskedJson(list))));
    // Each row overwrites the kept pair, so the last row's values remain. A reply with no rows
    // leaves any earlier code in place.
    for (const ReplyRow &row : reply.messageList()) {
        _jym = row.value(kYzmKey);
        _dxid = row.value(kYzmObjIdKey);
        // The log shows only "(null)" or the mask, never the code.
        platform::systemLog(QStringLiteral("jym %1").arg(_jym.isNull() ? QStringLiteral("(null)") : SecretMask::kMask));
    }
}

void NsrxxRegViewController::registrationAnswered(const PmpResponsesMessage &response)
{
    const BusinessReply reply = BusinessReply::fromResponse(response);
    // Only this code counts as success; every other answer keeps the screen open.
    if (reply.rtnCode() == NsrxxLoginRecord::kAcceptedCode) {
        NsrxxLook::showNotice(QStringLiteral("注册成功"));
        if (platform::NavigationController *nav = navigationController())
            nav->popViewControllerAnimated(true);
        return;
    }
    // A missing server message shows as an empty notice.
    NsrxxLook::showNotice(orEmpty(reply.rtnMsg()));
}
