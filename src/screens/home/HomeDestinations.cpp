/*
 * Carries out what the home screen's tiles do. A static table maps tile tags to site paths, and
 * everything else goes through the route callbacks in m_routes, any of which may be empty. The
 * invoice query and tax-office list are made once by makeKeptScreens and pushed again at every
 * visit, so they must be made before a push can show them. The personal and school screens are
 * asked of their factories at every visit.
 */
#include "screens/home/HomeDestinations.h"

#include "model/Session.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UrlOpener.h"
#include "platform/web/WebView.h"
#include "service/ClientSettings.h"

#include <QHash>

namespace {
// Tiles that open a page of the bureau's site: tag to path.
const QHash<int, QString> &pagePaths()
{
    // Tags missing from this table get a null text from pagePath, through QHash::value's default.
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

void push(platform::NavigationController *nav, const std::shared_ptr<platform::ViewController> &screen)
{
    // A null controller or a screen that was never made turns the push into a no-op; the false
    // turns the animation off.
    if (nav && screen)
        nav->pushViewController(screen, false);
}
} // namespace

HomeDestinations::HomeDestinations(HomeRoutes routes)
    : m_routes(std::move(routes))
{
}

HomeDestinations::~HomeDestinations() = default;

QString HomeDestinations::pagePath(int tag)
{
    return pagePaths().value(tag);
}

void HomeDestinations::makeKeptScreens()
{
    // A missing route leaves the screen null, replacing any screen made before; calling again
    // makes new ones.
    _fpcxvc = m_routes.invoiceQuery ? m_routes.invoiceQuery() : nullptr;
    _taxinfolistvc = m_routes.taxOfficeList ? m_routes.taxOfficeList() : nullptr;
}

void HomeDestinations::openWebPage(platform::NavigationController *nav, const QString &title,
                                   const QString &address) const
{
    if (m_routes.openWebPage)
        m_routes.openWebPage(nav, title, address);
}

void HomeDestinations::pushInvoiceQuery(platform::NavigationController *nav) const
{
    push(nav, _fpcxvc);
}

void HomeDestinations::pushTaxOfficeList(platform::NavigationController *nav) const
{
    push(nav, _taxinfolistvc);
}

void HomeDestinations::pushPersonalServices(platform::NavigationController *nav) const
{
    // The login is looked up at each call, so logging in or out changes the screen the next visit
    // shows.
    const Session *session = Session::current();
    const bool loggedIn = session && session->loginInfo();
    const HomeRoutes::ScreenFactory &make = loggedIn ? m_routes.personalMenu : m_routes.personalLogin;
    if (nav && make)
        nav->pushViewController(make(), false);
}

void HomeDestinations::pushSchoolMenu(platform::NavigationController *nav)
{
    // Without a school route, the screen from an earlier visit, if there is one, is pushed again.
    if (m_routes.schoolMenu)
        _nsrxxvc = m_routes.schoolMenu();
    push(nav, _nsrxxvc);
}

void HomeDestinations::openMessagingAccount() const
{
    const QUrl address(QStringLiteral("weixin://r/") + ClientSettings::shared().weixinAccountLink);
    // Nothing happens when the platform reports that no app takes the address.
    if (platform::UrlOpener::canOpenURL(address))
        platform::UrlOpener::openURL(address);
}

void HomeDestinations::callHotline(QWidget *host)
{
    // A hidden web view hands the "tel:" address to the platform's call prompt.
    if (!_callWebview)
        _callWebview = new platform::WebView;
    platform::UrlRequest request;
    request.url = QUrl(QStringLiteral("tel:") + ClientSettings::shared().hotline);
    _callWebview->loadRequest(request);
    // It is moved into the current host at every call, and a zero-size frame keeps it out of sight
    // while it is shown.
    _callWebview->setParent(host);
    _callWebview->setGeometry(0, 0, 0, 0);
    _callWebview->show();
}
