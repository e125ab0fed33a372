/*
 * A web page screen. The constructor builds the visible web view, a hidden zero-size web view and
 * the two login screens, and registers the user agent default. shouldStartLoadWithRequest lets
 * WebBridge route each navigation: plain loads go ahead, and every other route is handled here and
 * cancelled. After each finished load, a school login held in the session is handed to the page
 * through setVo. The progress HUD shows when a load starts or a page command asks for it, and
 * hides on finish, on failure or on command.
 */
#include "screens/web/TAVOTaxWebViewViewController.h"

#include "model/Session.h"
#include "model/JsonConfigObject.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserDefaults.h"
#include "platform/web/WebProfile.h"
#include "screens/web/AddressMask.h"
#include "screens/web/SchoolLoginScript.h"
#include "model/TaxOfficeFinder.h"
#include "model/WebBridge.h"
#include "screens/web/WebBridgeTargets.h"
#include "service/BureauConfig.h"
#include "service/Constants.h"
#include "base/BackArrowButton.h"
#include "base/NavigationLook.h"
#include "base/DeviceInfo.h"

#include <QLabel>

namespace {
const QString kUserAgentKey = QStringLiteral("UserAgent");
// %1 takes the bundle version; the text is appended to the engine's own agent.
const QString kUserAgentSuffix = QStringLiteral(" (Vorlink/QRVTAXMOBILE/%1)");
// Below the status bar and the navigation bar.
constexpr int kTopBarsHeight = 64;
} // namespace

TAVOTaxWebViewViewController::TAVOTaxWebViewViewController(QObject *parent)
    : platform::ViewController(parent)
{
    // Pages of the bureau may be served under the configured extra authority.
    platform::WebProfile::setTrustedCaFile(BureauConfig::extraCaFile());

    const QSizeF screen = DeviceInfo::getScreenSize();
    _webView = new platform::WebView;
    // Full screen width, and the screen height less the bars; for example, a height of 480 gives a
    // view 416 high.
    _webView->setGeometry(0, 0, int(screen.width()), int(screen.height()) - kTopBarsHeight);

    // For the run only; every new page screen registers it again.
    platform::UserDefaults::standard().registerDefaults({{kUserAgentKey, clientUserAgent()}});

    _webView->setBackgroundColor(Qt::transparent);
    _webView->setDelegate(this);
    // Asking for the view builds it here, so viewDidLoad runs during creation.
    _webView->setParent(view());
    _webView->show();

    // Calls load in this hidden view, so the visible page never navigates away.
    _callWebview = new platform::WebView(view());
    _callWebview->setGeometry(0, 0, 0, 0);
    _callWebview->hide();

    // Both login screens are built once and reused; showLoginScreen keeps them from being pushed
    // twice.
    _grgnLoginVc = WebBridgeTargets::makeGrgnLoginScreen();
    _nsrxxLoginVc = WebBridgeTargets::makeNsrxxLoginScreen();
    // The session current at creation is kept and later used for the school login and for clearing
    // logins.
    _myDelegate = Session::current();
}

TAVOTaxWebViewViewController::~TAVOTaxWebViewViewController()
{
    // The web view is told to drop its delegate, so it holds no pointer to this screen once the
    // screen is destroyed.
    if (_webView)
        _webView->setDelegate(nullptr);
}

QString TAVOTaxWebViewViewController::clientUserAgent()
{
    // The engine's own agent, not the registered one, so the suffix is added only once.
    return platform::WebView::defaultUserAgent() + kUserAgentSuffix.arg(platform::Bundle::version());
}

void TAVOTaxWebViewViewController::viewDidLoad()
{
    platform::ViewController::viewDidLoad();
    initBackButtonItem();
}

void TAVOTaxWebViewViewController::setHeaderTitle(const QString &title)
{
    QLabel *label = makeHeaderTitleLabel(title);
    navigationItem()->setTitleView(label);
    // The label is kept so the title can be reached later.
    m_titleLabel = label;
}

void TAVOTaxWebViewViewController::loadRequestUrl(const QString &url)
{
    // Secret query values are masked in the log; the request itself keeps them.
    platform::systemLog(QStringLiteral("web view loadRequestUrl %1").arg(maskedAddressForLog(url)));
    platform::UrlRequest request;
    request.url = QUrl(url);
    // The local cache is ignored and the request gives up after kWebRequestTimeout.
    request.cachePolicy = platform::UrlRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    request.timeoutInterval = kWebRequestTimeout;
    _webView->loadRequest(request);
}

// The text passed in is ignored; only a log line is written.
void TAVOTaxWebViewViewController::loadRequestString(const QString &)
{
    platform::systemLog(QStringLiteral("web view loadRequestString"));
}

void TAVOTaxWebViewViewController::initBackButtonItem()
{
    installBackArrowButton(*this, [this] { backButtonClick(); });
}

void TAVOTaxWebViewViewController::backButtonClick()
{
    // Back walks the page history first and leaves the screen only when there is no history left.
    if (_webView->canGoBack()) {
        _webView->goBack();
        return;
    }
    if (platform::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
}

void TAVOTaxWebViewViewController::displayHUD()
{
    // The HUD is created once, on first use, and reused; a second show while it is shown does
    // nothing.
    if (HUD && HUD->isShown())
        return;
    if (!HUD) {
        HUD = new platform::ProgressHUD(view());
        HUD->setColor(QColor::fromRgbF(0.23f, 0.5f, 0.82f, 0.9f));
        HUD->setDimBackground(false);
    }
    HUD->show(true);
}

void TAVOTaxWebViewViewController::hideHUD()
{
    if (HUD && HUD->isShown())
        HUD->hide(true);
}

void TAVOTaxWebViewViewController::webViewDidStartLoad(platform::WebView *)
{
    displayHUD();
}

void TAVOTaxWebViewViewController::webViewDidFinishLoad(platform::WebView *webView)
{
    if (_myDelegate) {
        // Runs after every finished load, so each new page receives the held login; absent values
        // go as empty text.
        if (const std::shared_ptr<NsrxxLoginInfo> login = _myDelegate->nsrxxLoginInfo())
            webView->evaluateJavaScript(schoolLoginScript(login->xyxh, login->dltxid));
    }
    hideHUD();
}

void TAVOTaxWebViewViewController::didFailLoadWithError(platform::WebView *, const QString &)
{
    hideHUD();
}

bool TAVOTaxWebViewViewController::shouldStartLoadWithRequest(platform::WebView *,
                                                              const platform::UrlRequest &request,
                                                              platform::WebViewNavigationType)
{
    // Routing uses the fully encoded form of the address.
    const QString requestString = request.url.toString(QUrl::FullyEncoded);
    platform::systemLog(QStringLiteral("requestString: %1").arg(maskedAddressForLog(requestString)));
    const WebBridge::Action action = WebBridge::route(requestString);
    switch (action.route) {
    case WebBridge::Route::Load:
        return true;
    case WebBridge::Route::ShowOffice:
        showOffice(action.argument);
        break;
    case WebBridge::Route::Call:
        call(action.argument);
        break;
    case WebBridge::Route::OpenOutside:
        openOutside(WebBridge::outsideAddress(action));
        break;
    case WebBridge::Route::AppCommand:
        runAppCommand(action.argument);
        break;
    }
    // Every route other than Load lands here, so the view does not navigate for them.
    return false;
}

void TAVOTaxWebViewViewController::showOffice(const QString &index)
{
    // The office is looked up by index in the configured tax locations.
    const std::optional<TaxLocationObject> office = findTaxOffice(gJsonConfig().taxLoc, index);
    if (!office) {
        // An empty office on the map would show nothing useful; say so instead.
        showAlert(QStringLiteral("提示:"), QStringLiteral("未找到该办税地点"));
        return;
    }
    // The map gets its own copy of the found office.
    WebBridgeTargets::showTaxOfficeOnMap(std::make_shared<TaxLocationObject>(*office), navigationController());
}

void TAVOTaxWebViewViewController::call(const QString &address)
{
    platform::UrlRequest request;
    request.url = QUrl(address);
    _callWebview->loadRequest(request);
}

void TAVOTaxWebViewViewController::openOutside(const QString &address)
{
    // An empty address is ignored.
    if (address.isEmpty())
        return;
    platform::UrlOpener::openURL(QUrl(address));
}

void TAVOTaxWebViewViewController::runAppCommand(const QString &appActionStr)
{
    platform::systemLog(QStringLiteral("appActionStr:%1").arg(appActionStr));
    const WebBridge::AppCommand command = WebBridge::parseAppCommand(appActionStr);
    switch (command.command) {
    case WebBridge::Command::None:
        break;
    case WebBridge::Command::GrfwLogin:
        // The held login is cleared before the login screen shows, so the user must sign in again.
        if (_myDelegate)
            _myDelegate->setLoginInfo(nullptr);
        showLoginScreen(_grgnLoginVc);
        break;
    case WebBridge::Command::NsrxxLogin:
        if (_myDelegate)
            _myDelegate->setNsrxxLoginInfo(nullptr);
        showLoginScreen(_nsrxxLoginVc);
        break;
    case WebBridge::Command::Alert:
        // An absent message shows an empty alert.
        showAlert(QStringLiteral("提示:"), command.message.value_or(QString()));
        break;
    case WebBridge::Command::ShowLoading:
        displayHUD();
        break;
    case WebBridge::Command::CloseLoading:
        hideHUD();
        break;
    }
}

void TAVOTaxWebViewViewController::showLoginScreen(const std::shared_ptr<platform::ViewController> &screen)
{
    platform::NavigationController *nav = navigationController();
    // A null screen, a screen with no navigation controller, or a login screen already on the
    // stack is not pushed.
    if (!screen || !nav || nav->viewControllers().contains(screen))
        return;
    nav->pushViewController(screen, false);
}

void TAVOTaxWebViewViewController::showAlert(const QString &title, const QString &message)
{
    // One button, "确定", and no delegate: the alert only informs.
    auto *alert = new platform::AlertView(title, message, nullptr, QStringLiteral("确定"), {});
    alert->show();
}
