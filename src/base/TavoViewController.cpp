/*
 * Base for plain screens. It sends one business call through its request cycle, logging the URL
 * and the masked request body, and covers the view with an overlay. Every decoded reply goes
 * straight to handleResponseMessage, with no gate. Text fields registered in m_inputObjectsArray
 * are matched by tag and get a per-field length limit and the list-separator check while typing.
 * validateInputLength alerts with the placeholder of the first empty visible field. Tips reuse or
 * replace the overlay held in m_HUD.
 */
#include "base/TavoViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemLog.h"
#include "service/Constants.h"
#include "service/SecretMask.h"
#include "service/ServiceConnection.h"
#include "model/ColorUtils.h"
#include "base/NavigationLook.h"
#include "base/ParamListInput.h"
#include "base/RequestOverlay.h"

TavoViewController::TavoViewController(QObject *parent)
    : platform::ViewController(parent)
    , m_cycle(this, this)
{
}

TavoViewController::~TavoViewController() = default;

void TavoViewController::viewDidLoad()
{
    // Fields registered before viewDidLoad are dropped here; subclasses fill the list after
    // calling it.
    m_inputObjectsArray.clear();
    initBackButtonItem();
}

void TavoViewController::viewWillAppear(bool animated)
{
    // Shows the bar without animation each time the screen appears, whatever state an earlier
    // screen left it in.
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}

void TavoViewController::initNavigationBar()
{
    applyNavigationBarLook(navigationController());
}

void TavoViewController::initBackButtonItem()
{
    navigationItem()->setBackBarButtonItem(
        new platform::BarButtonItem(QStringLiteral("返回"), platform::BarButtonItem::Style::Plain));
}

void TavoViewController::setHeaderTitle(const QString &title)
{
    QLabel *label = makeHeaderTitleLabel(title);
    navigationItem()->setTitleView(label);
    m_titleLabel = label;
}

void TavoViewController::sendDataToServer(const QString &funcId, const QString &params, const QString &values)
{
    platform::systemLog(QStringLiteral("send data to server for get request data, url:%1").arg(kServiceUrl));
    // All three fields are set, so the message is complete.
    const PmpRequestMessage request =
        PmpRequestMessage::builder().setFuncId(funcId).setParams(params).setValues(values).buildPartial();
    // The body as ASCII text, with the values of secret parameters masked.
    platform::systemLog(QStringLiteral("request json %1")
                            .arg(QString::fromLatin1(SecretMask::maskedRequest(request).data())));

    m_cycle.start(request);

    m_HUD = RequestOverlay::showForRequest(view(), this);
}

void TavoViewController::handleResponseMessage(const PmpRequestMessage &, const PmpResponsesMessage &)
{
}

void TavoViewController::didReceiveResponse(ServiceConnection *)
{
    // The connection has just emptied its receive buffer for this reply.
}

void TavoViewController::didReceiveData(ServiceConnection *, const QByteArray &)
{
    platform::systemLog(QStringLiteral("tavoViewController didreceiveData"));
}

void TavoViewController::connectionDidFinishLoading(ServiceConnection *connection)
{
    const std::optional<PmpRequestMessage> request = connection->request();
    const std::optional<PmpResponsesMessage> response = connection->response();
    if (request && response) {
        // No reply gate: every decoded pair reaches the subclass, whatever its return codes.
        handleResponseMessage(*request, *response);
        RequestOverlay::finishWithCheckmark(m_HUD);
    } else {
        showErrorTipMessage(undecodableReplyMessage());
    }
}

void TavoViewController::didFailWithError(ServiceConnection *connection, QNetworkReply::NetworkError)
{
    // Every network error gives the same fixed tip; the error code itself is not shown.
    showErrorTipMessage(QStringLiteral("网络请求出错！"));
}

QString TavoViewController::undecodableReplyMessage()
{
    // Static, so the form base shows the same text for an undecodable reply.
    return QStringLiteral("服务器返回的数据无法识别！");
}

void TavoViewController::showErrorTipMessage(const QString &message)
{
    RequestOverlay::showErrorTip(m_HUD, view(), message);
}

void TavoViewController::showAlertMessage(const QString &message)
{
    auto *alert = new platform::AlertView(QStringLiteral("错误提示:"), message,
                                          dynamic_cast<platform::AlertViewDelegate *>(this),
                                          QStringLiteral("确定"), {});
    alert->show();
}

namespace {
// Hidden by its own flag, as a view's hidden property; not merely inside an unshown parent.
bool isFieldHidden(const QWidget *field)
{
    return field->testAttribute(Qt::WA_WState_ExplicitShowHide) && field->testAttribute(Qt::WA_WState_Hidden);
}
} // namespace

bool TavoViewController::validateInputLength()
{
    // Fields are checked in registration order. The placeholder of the first empty visible field
    // becomes the alert text, so placeholders double as the prompts.
    for (const TextFiledObject &object : std::as_const(m_inputObjectsArray)) {
        platform::TextField *field = object.textFiled;
        // Deleted fields (null QPointer) and explicitly hidden fields are skipped, so they never
        // block validation.
        if (!field || isFieldHidden(field))
            continue;
        if (field->text().isEmpty()) {
            showAlertMessage(field->placeholder());
            return false;
        }
    }
    return true;
}

bool TavoViewController::shouldChangeCharactersInRange(platform::TextField *textField, int location, int,
                                                       const QString &replacement)
{
    // Every entry is scanned; when tags repeat, the last match sets the limit.
    std::int32_t candidate = kDefaultMaxInputLength;
    bool registered = false;
    for (const TextFiledObject &object : std::as_const(m_inputObjectsArray)) {
        if (object.tag == textField->tag()) {
            candidate = object.maxLength;
            registered = true;
        }
    }
    // For example, a maxLength of 0 or −3 falls back to kDefaultMaxInputLength. A maxLength of 6
    // refuses any edit at location 6 or beyond, while an edit at location 5 passes whatever its
    // length.
    const std::int32_t limit = candidate >= 1 ? candidate : kDefaultMaxInputLength;
    // Only the position counts: a long paste below the limit goes through.
    if (location >= limit)
        return false;
    // A registered field's text is sent in a joined list; the edit is taken or refused whole.
    return !registered || ParamListInput::acceptsEdit(replacement);
}

bool TavoViewController::textFieldShouldReturn(platform::TextField *textField)
{
    // Only a Done return key dismisses the keyboard; the return itself is accepted either way.
    if (textField->returnKeyType() == platform::ReturnKeyType::Done)
        textField->resignFirstResponder();
    return true;
}

void TavoViewController::hudWasHidden(platform::ProgressHUD *hud)
{
    // Takes the hidden overlay off its view; m_HUD is not reset here.
    hud->removeFromSuperview();
}
