#include "platform/web/WebView.h"

#include "platform/ui/Label.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserDefaults.h"
#include "platform/web/WebEngineLoader.h"
#include "platform/web/WebProfile.h"

#include <QLabel>
#include <QPointer>

namespace platform {

namespace {
const QString kUserAgentKey = QStringLiteral("UserAgent");
// Refused addresses whose stop the engine has not reported yet; a few are plenty.
constexpr qsizetype kMaxRefusedRemembered = 16;
const QString kEngineMissing = QStringLiteral("The web engine is not available.");
const QString kUnsupportedAddress = QStringLiteral("unsupported URL");

// Schemes the engine shows itself; any other address belongs to another application.
bool engineLoads(const QUrl &url)
{
    static const QStringList schemes{QStringLiteral("http"),  QStringLiteral("https"), QStringLiteral("about"),
                                     QStringLiteral("data"),  QStringLiteral("blob"),  QStringLiteral("file"),
                                     QStringLiteral("qrc")};
    return schemes.contains(url.scheme(), Qt::CaseInsensitive);
}

// The only addresses a view loads when asked to; the rest of the engine's schemes would show
// local files, the client's resources or content made up by whoever wrote the address.
bool isWebAddress(const QUrl &url)
{
    return url.isValid()
        && (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
            || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0);
}
} // namespace

WebView::WebView(QWidget *parent)
    : QWidget(parent)
    , m_engine(WebEngineLoader::engine())
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &WebView::onTimeout);
    if (!m_engine) {
        showEngineMissing();
        return;
    }
    m_page = m_engine->createPage(this, this);
    m_page->widget()->setGeometry(rect());
    applyUserAgent();
}

WebView::~WebView()
{
    m_delegate = nullptr;
    // The page goes before this view stops being a client.
    m_page.reset();
}

void WebView::showEngineMissing()
{
    m_missing = new Label(kEngineMissing, this);
    m_missing->setObjectName(QStringLiteral("webEngineMissing"));
    m_missing->setAlignment(Qt::AlignCenter);
    m_missing->setWordWrap(true);
    m_missing->setStyleSheet(QStringLiteral("color:gray;background:white;"));
    m_missing->setGeometry(rect());
}

QString WebView::defaultUserAgent()
{
    WebEngine *engine = WebEngineLoader::engine();
    return engine ? engine->defaultUserAgent() : QString();
}

QString WebView::userAgent() const
{
    return m_engine ? m_engine->userAgent() : QString();
}

void WebView::applyUserAgent()
{
    const QString registered = UserDefaults::standard().stringForKey(kUserAgentKey);
    const QString agent = registered.isEmpty() ? defaultUserAgent() : registered;
    if (m_engine->userAgent() != agent)
        m_engine->setUserAgent(agent);
}

void WebView::loadRequest(const UrlRequest &request)
{
    if (m_engine)
        applyUserAgent();
    if (!isWebAddress(request.url)) {
        handOutOrRefuse(request.url);
        return;
    }
    if (!m_page) {
        reportFailureLater(kEngineMissing);
        return;
    }
    // The clock runs from the start of this load; a refused request never starts it.
    m_pendingTimeout = request.timeoutInterval > 0 ? request.timeoutInterval * 1000 : 0;
    m_page->load(request.url, request.cachePolicy == UrlRequest::CachePolicy::ReloadIgnoringLocalCacheData);
}

void WebView::handOutOrRefuse(const QUrl &url)
{
    if (!url.isValid()) {
        refuseLoad(QStringLiteral("an address that does not parse"));
        return;
    }
    // The engine is never given it: the delegate decides here, as it does for a navigation.
    UrlRequest request;
    request.url = url;
    if (m_delegate && !m_delegate->shouldStartLoadWithRequest(this, request, WebViewNavigationType::Other))
        return;
    if (UrlOpener::canOpenURL(url)) {
        UrlOpener::openURL(url);
        return;
    }
    // Encoded and without what may be secret, so that it stays one line and tells no more.
    refuseLoad(QString::fromLatin1(url.toEncoded(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)));
}

void WebView::refuseLoad(const QString &address)
{
    systemLog(QStringLiteral("web view refused to load %1").arg(address));
    reportFailureLater(kUnsupportedAddress);
}

void WebView::reportFailureLater(const QString &error)
{
    // As a failed load would be: after the caller has returned.
    QTimer::singleShot(0, this, [this, error] {
        if (m_delegate)
            m_delegate->didFailLoadWithError(this, error);
    });
}

void WebView::stopLoading()
{
    if (m_page)
        m_page->stop();
}

QUrl WebView::url() const
{
    return m_page ? m_page->url() : QUrl();
}

bool WebView::canGoBack() const
{
    return m_page && m_page->canGoBack();
}

void WebView::goBack()
{
    if (m_page)
        m_page->goBack();
}

void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> callback)
{
    if (!m_page) {
        // Answered as a script that failed would be, so nobody waits for it.
        if (callback)
            QTimer::singleShot(0, this, [callback = std::move(callback)] { callback(QVariant()); });
        return;
    }
    if (!callback) {
        m_page->runJavaScript(script, {});
        return;
    }
    QPointer<WebView> self(this);
    m_page->runJavaScript(script, [self, callback = std::move(callback)](const QVariant &result) {
        if (self)
            callback(result);
    });
}

void WebView::setBackgroundColor(const QColor &color)
{
    if (m_page)
        m_page->setBackgroundColor(color);
}

void WebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_page)
        m_page->widget()->setGeometry(rect());
    if (m_missing)
        m_missing->setGeometry(rect());
}

bool WebView::acceptNavigation(const QUrl &url, WebViewNavigationType type, bool isMainFrame)
{
    UrlRequest request;
    request.url = url;
    const bool allowed = !m_delegate || m_delegate->shouldStartLoadWithRequest(this, request, type);
    if (allowed && engineLoads(url))
        return true;
    if (allowed)
        UrlOpener::openURL(url);
    if (isMainFrame) {
        if (!m_loading)
            m_pendingTimeout = 0;
        m_refused.append(url);
        if (m_refused.size() > kMaxRefusedRemembered)
            m_refused.removeFirst();
    }
    return false;
}

void WebView::loadingChanged(const QUrl &url, LoadStatus status, const QString &error)
{
    // A refused navigation still shows up here, as a start and a stop of its own; it is
    // not a load of this view.
    const bool refused = !engineLoads(url) || m_refused.contains(url);
    switch (status) {
    case LoadStatus::Started:
        if (refused)
            break;
        m_loading = true;
        if (m_pendingTimeout > 0)
            m_timeout.start(m_pendingTimeout);
        m_pendingTimeout = 0;
        if (m_delegate)
            m_delegate->webViewDidStartLoad(this);
        break;
    case LoadStatus::Succeeded:
        if (refused || !m_loading)
            break;
        m_loading = false;
        m_timeout.stop();
        if (m_delegate)
            m_delegate->webViewDidFinishLoad(this);
        break;
    case LoadStatus::Stopped:
    case LoadStatus::Failed:
        if (refused) {
            m_refused.removeOne(url);
            break;
        }
        if (!m_loading)
            break;
        m_loading = false;
        m_timeout.stop();
        if (m_delegate)
            m_delegate->didFailLoadWithError(this, error.isEmpty() ? QStringLiteral("load stopped") : error);
        break;
    }
}

QString WebView::trustedCaFile() const
{
    return WebProfile::trustedCaFile();
}

void WebView::certificateRefused(const QUrl &url, const QString &description)
{
    systemLog(QStringLiteral("web view certificate refused for %1: %2")
                  .arg(url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), description));
}

void WebView::onTimeout()
{
    if (!m_loading)
        return;
    // Reported here; the stop that follows is then not reported again.
    m_loading = false;
    m_page->stop();
    if (m_delegate)
        m_delegate->didFailLoadWithError(this, QStringLiteral("The request timed out."));
}

} // namespace platform
