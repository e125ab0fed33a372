#pragma once

#include "platform/hud/ProgressHUD.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

#include <QLabel>
#include <QPointer>

#include <memory>

class Session;

// One of the bureau's web pages inside the client. Navigations to the bridge's prefixes
// become client actions (map, login screens, dialer, outside browser, alerts, loading
// overlay); everything else loads in the page.
class TAVOTaxWebViewViewController : public platform::ViewController, public platform::WebViewDelegate
{
    Q_OBJECT
public:
    explicit TAVOTaxWebViewViewController(QObject *parent = nullptr);
    ~TAVOTaxWebViewViewController() override;

    void setHeaderTitle(const QString &title);
    void loadRequestUrl(const QString &url);
    void loadRequestString(const QString &string);
    void displayHUD();

    platform::WebView *webView() const { return _webView; }
    platform::ProgressHUD *hud() const { return HUD; }
    QLabel *titleLabel() const { return m_titleLabel; }

    // The user agent of the client's web views: the engine's own plus the client's suffix.
    static QString clientUserAgent();

    // platform::WebViewDelegate
    bool shouldStartLoadWithRequest(platform::WebView *webView, const platform::UrlRequest &request,
                                    platform::WebViewNavigationType type) override;
    void webViewDidStartLoad(platform::WebView *webView) override;
    void webViewDidFinishLoad(platform::WebView *webView) override;
    void didFailLoadWithError(platform::WebView *webView, const QString &error) override;

protected:
    void viewDidLoad() override;

private:
    void initBackButtonItem();
    void backButtonClick();
    void hideHUD();

    void showOffice(const QString &index);
    void call(const QString &address);
    void openOutside(const QString &address);
    void runAppCommand(const QString &appActionStr);
    void showLoginScreen(const std::shared_ptr<platform::ViewController> &screen);
    void showAlert(const QString &title, const QString &message);

    platform::WebView *_webView = nullptr;
    platform::WebView *_callWebview = nullptr;
    QPointer<platform::ProgressHUD> HUD;
    std::shared_ptr<platform::ViewController> _grgnLoginVc;
    std::shared_ptr<platform::ViewController> _nsrxxLoginVc;
    // The run's session (the held logins), taken when the screen is made.
    QPointer<Session> _myDelegate;
    QPointer<QLabel> m_titleLabel;
};
