/*
 * Base of the screens that call the service: it sets up the navigation bar, back item and title,
 * and runs each business request on a ServiceConnection, with a request overlay while it runs. The
 * connection's signals feed the did hooks. A finished load decodes both messages and hands them to
 * handleResponseMessage; an undecodable reply or a failure shows an error tip instead. A count of
 * running connections holds a shared reference to the screen until the last one ends. It also
 * checks the registered text fields for emptiness and caps the input position per field tag.
 */
#include "ui/base/TavoViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemLog.h"
#include "service/Constants.h"
#include "service/SecretMask.h"
#include "service/ServiceConnection.h"
#include "ui/base/ColorUtils.h"
#include "ui/base/RequestOverlay.h"

namespace {
// Holds a screen until the event loop next runs, so that its last reference never goes
// inside one of its own calls. At exit a pending one is left alone rather than run.
class ScreenRelease : public QObject
{
public:
    explicit ScreenRelease(std::shared_ptr<platform::ViewController> screen) : m_screen(std::move(screen)) {}

private:
    std::shared_ptr<platform::ViewController> m_screen;
};
} // namespace

TavoViewController::TavoViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

TavoViewController::~TavoViewController() = default;

void TavoViewController::viewDidLoad()
{
    // Starts with no registered input fields, so the emptiness check and length limits see only
    // those added later.
    m_inputObjectsArray.clear();
    initBackButtonItem();
}

void TavoViewController::viewWillAppear(bool animated)
{
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, false);
}

void TavoViewController::initNavigationBar()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    platform::NavigationBar *bar = nav->navigationBar();
    bar->setBackgroundImage(platform::Bundle::image(QStringLiteral("images/navbar_background.png")));
    // The bar style and white tint are set only from system version 7 on.
    if (platform::Screen::systemVersion().toDouble() >= 7) {
        bar->setBarStyle(platform::NavigationBar::BarStyle::Default);
        bar->setTintColor(Qt::white);
    }
}

void TavoViewController::initBackButtonItem()
{
    navigationItem()->setBackBarButtonItem(
        new platform::BarButtonItem(QStringLiteral("返回"), platform::BarButtonItem::Style::Plain));
}

void TavoViewController::setHeaderTitle(const QString &title)
{
    auto *label = new QLabel;
    label->resize(200, 44);
    label->setText(title);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(24);
    label->setFont(font);
    const QColor primary = colorWithHexString(QStringLiteral("428bca"));
    label->setStyleSheet(QStringLiteral("color:white;background-color:%1;").arg(primary.name()));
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

    // Parented to the screen, so a connection still running when the screen goes is destroyed with
    // it, and its destructor aborts the reply without emitting any signal.
    auto *connection = new ServiceConnection(this);
    connect(connection, &ServiceConnection::responseReceived, this,
            [this, connection] { didReceiveResponse(connection); });
    connect(connection, &ServiceConnection::dataReceived, this,
            [this, connection](const QByteArray &data) { didReceiveData(connection, data); });
    connect(connection, &ServiceConnection::finished, this,
            [this, connection] { connectionDidFinishLoading(connection); });
    connect(connection, &ServiceConnection::failed, this,
            [this, connection](QNetworkReply::NetworkError error) { didFailWithError(connection, error); });
    connection->start(request);
    // The first running connection takes a strong reference to the screen, so a screen popped
    // while waiting still exists when the reply arrives. When no shared_ptr owns the screen,
    // lock() gives null and nothing is held.
    if (m_runningConnections++ == 0)
        m_keepAlive = weak_from_this().lock();

    // m_HUD holds the overlay of the latest request; the finish and error steps act on that one.
    m_HUD = RequestOverlay::showForRequest(view(), this);
}

// Hook for a decoded request and reply pair. Here it does nothing, and the caller still finishes
// the overlay with a checkmark.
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

// Both messages are decoded again from bytes: the request from the body actually sent, the reply
// from the whole receive buffer. A reply with an HTTP error status also arrives here, so its body
// is decoded the same way. A body that is not a complete message shows the undecodable tip
// instead.
void TavoViewController::connectionDidFinishLoading(ServiceConnection *connection)
{
    const std::optional<PmpRequestMessage> request = connection->request();
    const std::optional<PmpResponsesMessage> response = connection->response();
    if (request && response) {
        handleResponseMessage(*request, *response);
        RequestOverlay::finishWithCheckmark(m_HUD);
    } else {
        showErrorTipMessage(undecodableReplyMessage());
    }
    // Runs after the handler, so a request the handler starts raises the count first and the
    // screen stays held.
    connectionEnded(connection);
}

void TavoViewController::didFailWithError(ServiceConnection *connection, QNetworkReply::NetworkError)
{
    showErrorTipMessage(QStringLiteral("网络请求出错！"));
    connectionEnded(connection);
}

void TavoViewController::connectionEnded(ServiceConnection *connection)
{
    // deleteLater rather than delete, since this runs inside a slot called from the connection's
    // own signal.
    connection->deleteLater();
    if (--m_runningConnections > 0)
        return;
    // The last running connection passes the screen reference to a ScreenRelease, which drops it
    // on the next event loop pass. That way the screen is never destroyed inside this call if this
    // was its last owner.
    if (m_keepAlive)
        (new ScreenRelease(std::move(m_keepAlive)))->deleteLater();
    m_keepAlive.reset();
}

QString TavoViewController::undecodableReplyMessage()
{
    return QStringLiteral("服务器返回的数据无法识别！");
}

void TavoViewController::showErrorTipMessage(const QString &message)
{
    RequestOverlay::showErrorTip(m_HUD, view(), message);
}

void TavoViewController::showAlertMessage(const QString &message)
{
    // dynamic_cast gives a null delegate when the screen does not implement AlertViewDelegate.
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
    // Goes through the fields in registration order and stops at the first visible empty one,
    // using its placeholder as the alert text. Null fields and fields hidden by their own flag are
    // skipped, and an empty list passes.
    for (const TextFiledObject &object : std::as_const(m_inputObjectsArray)) {
        platform::TextField *field = object.textFiled;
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
                                                       const QString &)
{
    std::int32_t candidate = kDefaultMaxInputLength;
    for (const TextFiledObject &object : std::as_const(m_inputObjectsArray)) {
        // When several entries share the field's tag, the last one wins.
        if (object.tag == textField->tag())
            candidate = object.maxLength;
    }
    // A field without an entry, or an entry whose maxLength is zero or less, gets
    // kDefaultMaxInputLength. Example: with a limit of 11, typing at position 10 is accepted and
    // at 11 refused.
    const std::int32_t limit = candidate >= 1 ? candidate : kDefaultMaxInputLength;
    // Only the position counts: a long paste below the limit goes through.
    return location < limit;
}

bool TavoViewController::textFieldShouldReturn(platform::TextField *textField)
{
    // Only the Done key hides the keyboard.
    if (textField->returnKeyType() == platform::ReturnKeyType::Done)
        textField->resignFirstResponder();
    return true;
}

void TavoViewController::hudWasHidden(platform::ProgressHUD *hud)
{
    hud->removeFromSuperview();
}
