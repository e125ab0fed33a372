/*
 * Turns a tap on a home-screen tile into its action. The tapped view's tag, set when the layout
 * was built and rewritten at each tab change, picks the action. Tags in the page table open a site
 * page titled by the tile's caption. The rest go through a switch that opens pages, the messaging
 * app or the dialer, pushes kept or new screens, shows an alert or opens the settings; unknown
 * tags do nothing.
 */
#include "screens/home/HomeViewController.h"

#include "model/Session.h"
#include "platform/ui/Gestures.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/ViewTags.h"
#include "platform/web/WebView.h"
#include "service/ClientSettings.h"
#include "service/Constants.h"

#include <QHash>

namespace {
// Tiles that open a page of the bureau's site: tag to path.
const QHash<int, QString> &pagePaths()
{
    static const QHash<int, QString> paths{
        {404, QStringLiteral("/bsdt/list.html")},
        {405, QStringLiteral("/news/list.html?funcid=tzgg")},
        {406, QStringLiteral("/news/list.html?funcid=dsdt")},
        {407, QStringLiteral("/zixun/menu.html")},
        {408, QStringLiteral("/jzxx/menu.html")},
        {411, QStringLiteral("/bszn/list.html")},
        {412, QStringLiteral("/news/list.html?funcid=zxwj")},
        {413, QStringLiteral("/news/list.html?funcid=gfxwj")},
        {414, QStringLiteral("/news/list.html?funcid=yhzc")},
        {415, QStringLiteral("/search/list.html")},
        {416, QStringLiteral("/news/list.html?funcid=jbsf")},
        {417, QStringLiteral("/news/list.html?funcid=sbfg")},
        {418, QStringLiteral("/news/list.html?funcid=szjs")},
        {422, QStringLiteral("/nsxypt/list.html")},
        {423, QStringLiteral("/sbjfcx/list.html")},
        {424, QStringLiteral("/sbcy/list.html")},
        {427, QStringLiteral("/zjyy/list.html")},
        {431, QStringLiteral("/tavobsrl.html")},
        {433, QStringLiteral("/calculator/grsds.html")},
        {434, QStringLiteral("/calculator/sbf.html")},
        {435, QStringLiteral("/calculator/ccs.html")},
        {436, QStringLiteral("/calculator/qs.html")},
        {437, QStringLiteral("/calculator/sfcz.html")},
        {438, QStringLiteral("/cydh/view.html")},
    };
    return paths;
}
} // namespace

void HomeViewController::onClickImageView(platform::GestureRecognizer *recognizer)
{
    // The recognizer reports the view it is attached to, so each tile hands over its own tag.
    dispatchTag(platform::tag(recognizer->view()));
}

void HomeViewController::dispatchTag(int tag)
{
    platform::NavigationController *nav = navigationController();
    const ClientSettings &settings = ClientSettings::shared();

    if (pagePaths().contains(tag)) {
        // The caption of the tile titles the page.
        const int index = 8 * ((tag - _mainFuncTag) / 10) + (tag - _mainFuncTag) % 10 - 1;
        openUrlWithWebView(_mainFuncNameArray.value(index), kServerBaseUrl, pagePaths().value(tag));
        return;
    }
    switch (tag) {
    case 401:
        // The settings hold a full address, so no prefix is added.
        openUrlWithWebView(QStringLiteral("地税微博"), QString(), settings.microblogUrl);
        break;
    case 402: {
        const QUrl address(QStringLiteral("weixin://r/") + settings.weixinAccountLink);
        if (platform::UrlOpener::canOpenURL(address))
            platform::UrlOpener::openURL(address);
        break;
    }
    case 403: {
        // A hidden web view hands the "tel:" address to the platform's call prompt.
        if (!_callWebview)
            _callWebview = new platform::WebView;
        platform::UrlRequest request;
        request.url = QUrl(QStringLiteral("tel:") + settings.hotline);
        _callWebview->loadRequest(request);
        // It goes into this screen's view each time and is shown at zero size, so nothing appears.
        _callWebview->setParent(view());
        _callWebview->setGeometry(0, 0, 0, 0);
        _callWebview->show();
        break;
    }
    case 421:
        showNavigationBar();
        // A kept screen that was never made is not pushed; the bar is shown before the push.
        if (nav && _fpcxvc)
            nav->pushViewController(_fpcxvc, false);
        break;
    case 425:
        showAlert(QString(), QStringLiteral("功能尚末开发完成，敬请期待"), QStringLiteral("确定"), {}, 0);
        break;
    case 426: {
        showNavigationBar();
        const Session *session = Session::current();
        const bool loggedIn = session && session->loginInfo();
        // The login state is read at each tap, and a new screen is made each time.
        const HomeRoutes::ScreenFactory &make = loggedIn ? m_routes.personalMenu : m_routes.personalLogin;
        if (nav && make)
            nav->pushViewController(make(), false);
        break;
    }
    case 428:
        showNavigationBar();
        // A new school menu replaces the last one; without a route, the earlier one, if there is
        // one, is pushed again.
        if (m_routes.schoolMenu)
            _nsrxxvc = m_routes.schoolMenu();
        if (nav && _nsrxxvc)
            nav->pushViewController(_nsrxxvc, false);
        break;
    case 432:
        // The office list shows the bar itself as it comes into view.
        if (nav && _taxinfolistvc)
            nav->pushViewController(_taxinfolistvc, false);
        break;
    case 501:
        if (nav && _fpcxvc)
            nav->pushViewController(_fpcxvc, false);
        // Here the bar is shown after the push, unlike tags 421 and 428.
        showNavigationBar();
        break;
    case 502:
        if (nav && _taxinfolistvc)
            nav->pushViewController(_taxinfolistvc, false);
        showNavigationBar();
        break;
    case 503:
        openUrlWithWebView(QStringLiteral("全站搜索"), kServerBaseUrl, QStringLiteral("/search/list.html"));
        break;
    case 504:
        openSettings();
        break;
    default:
        break;
    }
}

void HomeViewController::openUrlWithWebView(const QString &title, const QString &prex, const QString &url)
{
    showNavigationBar();
    // An empty prefix passes the address through whole; otherwise the path is appended, e.g.
    // kServerBaseUrl followed by /search/list.html.
    const QString address = prex.isEmpty() ? url : prex + url;
    if (m_routes.openWebPage)
        m_routes.openWebPage(navigationController(), title, address);
}
