#include "platform/web/WebView.h"

#include "platform/ui/SystemLog.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserDefaults.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebProfile.h"

#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace platform {

namespace {
const QString kUserAgentKey = QStringLiteral("UserAgent");
// Refused addresses whose stop the engine has not reported yet; a few are plenty.
constexpr qsizetype kMaxRefusedRemembered = 16;

WebViewNavigationType toNavigationType(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebViewNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebViewNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebViewNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebViewNavigationType::Reload;
    default:
        return WebViewNavigationType::Other;
    }
}

// Schemes the engine shows itself; any other address belongs to another application.
bool engineLoads(const QUrl &url)
{
    static const QStringList schemes{QStringLiteral("http"),  QStringLiteral("https"), QStringLiteral("about"),
                                     QStringLiteral("data"),  QStringLiteral("blob"),  QStringLiteral("file"),
                                     QStringLiteral("qrc")};
    return schemes.contains(url.scheme(), Qt::CaseInsensitive);
}
} // namespace

WebView::WebView(QWidget *parent)
    : QWidget(parent)
{
    m_page = new WebPage(WebProfile::shared(), this);
    m_page->setDecider([this](const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame) {
        return decide(url, toNavigationType(type), isMainFrame);
    });
    QWebEngineSettings *settings = m_page->settings();
    // Without this, page navigations to the client's own schemes never reach the decision.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    m_view = new QWebEngineView(this);
    m_view->setPage(m_page);
    m_view->setGeometry(rect());
    connect(m_page, &QWebEnginePage::loadingChanged, this, &WebView::onLoadingChanged);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &WebView::onTimeout);
    applyUserAgent();
}

WebView::~WebView()
{
    m_delegate = nullptr;
    m_page->setDecider({});
    // The page must go before the view that shows it.
    m_view->setPage(nullptr);
    delete m_page;
}

QString WebView::defaultUserAgent()
{
    return WebProfile::defaultUserAgent();
}

QString WebView::userAgent() const
{
    return m_page->profile()->httpUserAgent();
}

void WebView::applyUserAgent()
{
    const QString registered = UserDefaults::standard().stringForKey(kUserAgentKey);
    const QString agent = registered.isEmpty() ? defaultUserAgent() : registered;
    if (m_page->profile()->httpUserAgent() != agent)
        m_page->profile()->setHttpUserAgent(agent);
}

void WebView::loadRequest(const UrlRequest &request)
{
    applyUserAgent();
    if (!engineLoads(request.url)) {
        // The engine would hand it out without asking; ask here, once.
        decide(request.url, WebViewNavigationType::Other, true);
        return;
    }
    QWebEngineHttpRequest httpRequest(request.url);
    if (request.cachePolicy == UrlRequest::CachePolicy::ReloadIgnoringLocalCacheData) {
        // The engine's cache honours these on the request itself.
        httpRequest.setHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-cache"));
        httpRequest.setHeader(QByteArrayLiteral("Pragma"), QByteArrayLiteral("no-cache"));
    }
    // The clock runs from the start of this load; a refused request never starts it.
    m_pendingTimeout = request.timeoutInterval > 0 ? request.timeoutInterval * 1000 : 0;
    m_page->load(httpRequest);
}

void WebView::stopLoading()
{
    m_page->triggerAction(QWebEnginePage::Stop);
}

QUrl WebView::url() const
{
    return m_page->url();
}

bool WebView::canGoBack() const
{
    return m_page->history()->canGoBack();
}

void WebView::goBack()
{
    m_page->triggerAction(QWebEnginePage::Back);
}

void WebView::evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> callback)
{
    if (!callback) {
        m_page->runJavaScript(script);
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
    m_page->setBackgroundColor(color);
}

void WebView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
}

bool WebView::decide(const QUrl &url, WebViewNavigationType type, bool isMainFrame)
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

void WebView::onLoadingChanged(const QWebEngineLoadingInfo &info)
{
    // A refused navigation still shows up here, as a start and a stop of its own; it is
    // not a load of this view.
    const bool refused = !engineLoads(info.url()) || m_refused.contains(info.url());
    switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        if (refused)
            break;
        m_loading = true;
        if (m_pendingTimeout > 0)
            m_timeout.start(m_pendingTimeout);
        m_pendingTimeout = 0;
        if (m_delegate)
            m_delegate->webViewDidStartLoad(this);
        break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        if (refused || !m_loading)
            break;
        m_loading = false;
        m_timeout.stop();
        if (m_delegate)
            m_delegate->webViewDidFinishLoad(this);
        break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
    case QWebEngineLoadingInfo::LoadFailedStatus:
        if (refused) {
            m_refused.removeOne(info.url());
            break;
        }
        if (!m_loading)
            break;
        m_loading = false;
        m_timeout.stop();
        if (m_delegate)
            m_delegate->didFailLoadWithError(this, info.errorString().isEmpty() ? QStringLiteral("load stopped")
                                                                               : info.errorString());
        break;
    }
}

void WebView::onTimeout()
{
    if (!m_loading)
        return;
    // Reported here; the stop that follows is then not reported again.
    m_loading = false;
    m_page->triggerAction(QWebEnginePage::Stop);
    if (m_delegate)
        m_delegate->didFailLoadWithError(this, QStringLiteral("The request timed out."));
}

} // namespace platform
