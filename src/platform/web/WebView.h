#pragma once

#include "platform/web/UrlRequest.h"

#include <QColor>
#include <QList>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QWebEngineLoadingInfo;
class QWebEngineView;

namespace platform {

class WebPage;
class WebView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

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
// user defaults, else the engine's own. Addresses of other applications ("tel:" and the
// like) are handed to the URL opener instead of being loaded.
class WebView : public QWidget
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
    bool decide(const QUrl &url, WebViewNavigationType type, bool isMainFrame);
    void applyUserAgent();
    void onLoadingChanged(const QWebEngineLoadingInfo &info);
    void onTimeout();

    QWebEngineView *m_view = nullptr;
    WebPage *m_page = nullptr;
    WebViewDelegate *m_delegate = nullptr;
    QTimer m_timeout;
    QList<QUrl> m_refused;
    int m_pendingTimeout = 0;   // milliseconds, for the next load that starts
    bool m_loading = false;
};

} // namespace platform
