/*
 * Base for form-kit screens. It sends one business call through its request cycle and covers the
 * view with an overlay while it waits. On completion it runs the decoded pair through
 * evaluateFormReplyGate before calling the subclass's handleResponseMessage. Error tips reuse or
 * replace the overlay held in m_HUD, so the latest request or tip owns that slot. Entries
 * registered by key get this object as their delegate, and their edits are checked against the
 * list separator.
 */
#include "base/TAVOFormViewController.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Fonts.h"
#include "service/ServiceConnection.h"
#include "model/FormReplyGate.h"
#include "base/NavigationLook.h"
#include "base/ParamListInput.h"
#include "base/RequestOverlay.h"
#include "base/TavoViewController.h"


TAVOFormViewController::TAVOFormViewController(QObject *parent)
    : platform::FormViewController(parent)
    , m_cycle(this, this)
{
}

TAVOFormViewController::~TAVOFormViewController() = default;

bool TAVOFormViewController::initWithRoot(platform::FormRootPtr root)
{
    // A failed kit initialisation returns false before root() is touched.
    if (!platform::FormViewController::initWithRoot(std::move(root)))
        return false;
    platform::FormAppearancePtr appearance = this->root()->effectiveAppearance()->copy();
    appearance->tableGroupedBackgroundColor = Qt::transparent;
    this->root()->setAppearance(appearance);
    return true;
}

void TAVOFormViewController::registerListEntry(const platform::FormRoot &root, const QString &key)
{
    auto entry = root.elementWithKey<platform::FormEntryElement>(key);
    if (!entry)
        return;
    entry->setDelegate(this);
    // Registering the same key twice keeps a single entry in the list.
    if (!m_listEntryKeys.contains(key))
        m_listEntryKeys.append(key);
}

bool TAVOFormViewController::formEntryShouldChange(platform::FormEntryElement &entry, int, int,
                                                   const QString &replacement)
{
    // An entry that was not registered accepts any edit. A registered one accepts the edit only
    // when ParamListInput::acceptsEdit passes the whole replacement text.
    return !m_listEntryKeys.contains(entry.key()) || ParamListInput::acceptsEdit(replacement);
}

void TAVOFormViewController::viewDidLoad()
{
    // The kit's own viewDidLoad runs first, then the back item is installed.
    platform::FormViewController::viewDidLoad();
    initBackButtonItem();
}

void TAVOFormViewController::initNavigationBar()
{
    applyNavigationBarLook(navigationController());
}

void TAVOFormViewController::initBackButtonItem()
{
    navigationItem()->setBackBarButtonItem(
        new platform::BarButtonItem(QStringLiteral("返回"), platform::BarButtonItem::Style::Plain));
}

void TAVOFormViewController::setHeaderTitle(const QString &title)
{
    QLabel *label = makeHeaderTitleLabel(title);
    navigationItem()->setTitleView(label);
    // Held through a QPointer, so titleLabel() reads null once that label is deleted.
    m_titleLabel = label;
}

void TAVOFormViewController::sendDataToServer(const QString &funcId, const QString &params, const QString &values)
{
    // Unlike the plain base, the form base writes nothing to the log when it sends.
    const PmpRequestMessage request =
        PmpRequestMessage::builder().setFuncId(funcId).setParams(params).setValues(values).buildPartial();
    // The cycle starts before the overlay is shown. The new overlay overwrites whatever m_HUD
    // held, and this object receives its hudWasHidden.
    m_cycle.start(request);

    m_HUD = RequestOverlay::showForRequest(view(), this);
}

void TAVOFormViewController::handleResponseMessage(const PmpRequestMessage &, const PmpResponsesMessage &)
{
}

void TAVOFormViewController::didReceiveResponse(ServiceConnection *)
{
    // The connection has just emptied its receive buffer for this reply.
}

void TAVOFormViewController::didReceiveData(ServiceConnection *, const QByteArray &)
{
    // The connection collects the bytes; the form base logs nothing here.
}

void TAVOFormViewController::connectionDidFinishLoading(ServiceConnection *connection)
{
    const std::optional<PmpRequestMessage> request = connection->request();
    const std::optional<PmpResponsesMessage> response = connection->response();
    // Both messages must decode. Otherwise the undecodable-reply tip shows and no check mark
    // follows.
    if (request && response) {
        // For example, a transport success whose business code is kRtnCodeZrrOk hands over. A
        // non-OK transport code sets neither flag, so only the check mark follows.
        const FormReplyGateDecision decision = evaluateFormReplyGate(*request, *response);
        if (decision.handOver)
            handleResponseMessage(*request, *response);
        else if (decision.showTip)
            showErrorTipMessage(decision.tipText);
        // Runs after the hand-over or the tip, on whatever overlay m_HUD holds at that point.
        RequestOverlay::finishWithCheckmark(m_HUD);
    } else {
        showErrorTipMessage(TavoViewController::undecodableReplyMessage());
    }
}

void TAVOFormViewController::didFailWithError(ServiceConnection *connection, QNetworkReply::NetworkError)
{
    // Every network error gives the same fixed tip; the error code itself is not shown.
    showErrorTipMessage(QStringLiteral("网络请求出错！"));
}

void TAVOFormViewController::showErrorTipMessage(const QString &message)
{
    RequestOverlay::showErrorTip(m_HUD, view(), message, platform::boldSystemFontOfSize(14));
}

void TAVOFormViewController::showAlertMessage(const QString &message)
{
    // The dynamic_cast gives null unless a subclass also derives from AlertViewDelegate.
    auto *alert = new platform::AlertView(QStringLiteral("错误提示:"), message,
                                          dynamic_cast<platform::AlertViewDelegate *>(this), QStringLiteral("确定"), {});
    alert->show();
}

void TAVOFormViewController::hudWasHidden(platform::ProgressHUD *hud)
{
    // Takes the hidden overlay off its view; m_HUD is not reset here.
    hud->removeFromSuperview();
}
