#pragma once

#include "platform/web/UrlRequest.h"
#include "platform/web/WebEngine.h"

#include <QColor>
#include <QList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

namespace platform {

class WebView;

// What a web view asks and tells its delegate; all on the main thread.
class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    // Every navigation, whatever started it; false refuses it.
    virtual bool shouldStartLoadWithRequest(WebView *webView, const UrlRequest &request,
                                            WebViewNavigationType type)
    {
        return true;
    }
    virtual void webViewDidStartLoad(WebView *webView) {}
    virtual void webViewDidFinishLoad(WebView *webView) {}
    virtual void didFailLoadWithError(WebView *webView, const QString &error) {}
};

// A web view on the web engine. Pages are never scaled to fit and phone numbers in them are
// never turned into links. The user agent is the one registered under "UserAgent" in the
// user defaults, else the engine's own. Asked to load, it loads only http and https addresses:
// those of other applications ("tel:" and the like) are handed to the URL opener, and any
// other (a local file, inline content, the client's resources, one that does not parse) is
// refused, logged and reported as a failed load. A page's own navigations are the engine's.
// The engine is loaded with the first web view. Without it the view shows why, every load
// fails, and only the addresses for other applications still work.
class WebView : public QWidget, private WebEngineClient
{
    Q_OBJECT
public:
    explicit WebView(QWidget *parent = nullptr);
    ~WebView() override;

    // Not owned; whoever sets it clears it before going away.
    void setDelegate(WebViewDelegate *delegate) { m_delegate = delegate; }
    WebViewDelegate *delegate() const { return m_delegate; }

    void loadRequest(const UrlRequest &request);
    void stopLoading();
    bool isLoading() const { return m_loading; }
    QUrl url() const;

    bool canGoBack() const;
    void goBack();

    // Runs a script in the page; the callback, if any, gets its result.
    void evaluateJavaScript(const QString &script, std::function<void(const QVariant &)> callback = {});

    void setBackgroundColor(const QColor &color);
    QString userAgent() const;
    // What a new web view reports as its user agent before the client changes it.
    static QString defaultUserAgent();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyUserAgent();
    void handOutOrRefuse(const QUrl &url);
    void refuseLoad(const QString &address);
    void reportFailureLater(const QString &error);
    void onTimeout();
    void showEngineMissing();

    // WebEngineClient; acceptNavigation also decides on loads the engine is never given.
    bool acceptNavigation(const QUrl &url, WebViewNavigationType type, bool isMainFrame) override;
    void loadingChanged(const QUrl &url, LoadStatus status, const QString &error) override;
    QString trustedCaFile() const override;
    void certificateRefused(const QUrl &url, const QString &description) override;

    WebEngine *m_engine = nullptr;
    std::unique_ptr<WebEnginePage> m_page;   // null without the engine
    QLabel *m_missing = nullptr;   // the error shown without the engine
    WebViewDelegate *m_delegate = nullptr;
    QTimer m_timeout;
    QList<QUrl> m_refused;
    int m_pendingTimeout = 0;   // milliseconds, for the next load that starts
    bool m_loading = false;
};

} // namespace platform
