#pragma once

#include "screens/home/HomeRoutes.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;
namespace platform {
class NavigationController;
class ViewController;
class WebView;
} // namespace platform

// Where the home screen's tiles lead: the site pages, the screens of other parts of the
// client (through the routes), the invoice query and tax-office list kept for the run, the
// school menu made last, the messaging app and the dialer. Pushes are not animated.
class HomeDestinations
{
public:
    explicit HomeDestinations(HomeRoutes routes);
    ~HomeDestinations();

    const HomeRoutes &routes() const { return m_routes; }
    // The site path a tile opens, or a null text for a tile that does something else.
    static QString pagePath(int tag);

    // Makes the two screens that are kept for the run.
    void makeKeptScreens();
    void openWebPage(platform::NavigationController *nav, const QString &title, const QString &address) const;
    void pushInvoiceQuery(platform::NavigationController *nav) const;
    void pushTaxOfficeList(platform::NavigationController *nav) const;
    // The menu while a personal login is held, else the login form; new at each visit.
    void pushPersonalServices(platform::NavigationController *nav) const;
    // A new school menu at each visit.
    void pushSchoolMenu(platform::NavigationController *nav);
    // The bureau's account in the messaging app, when the app can be opened.
    void openMessagingAccount() const;
    // Starts the platform's call prompt for the hotline through a hidden web view in `host`.
    void callHotline(QWidget *host);

    std::shared_ptr<platform::ViewController> invoiceQuery() const { return _fpcxvc; }
    std::shared_ptr<platform::ViewController> schoolMenu() const { return _nsrxxvc; }
    std::shared_ptr<platform::ViewController> taxOfficeList() const { return _taxinfolistvc; }

private:
    HomeRoutes m_routes;
    std::shared_ptr<platform::ViewController> _fpcxvc;
    std::shared_ptr<platform::ViewController> _nsrxxvc;
    std::shared_ptr<platform::ViewController> _taxinfolistvc;
    // Made on the first call; only ever used to start phone calls.
    QPointer<platform::WebView> _callWebview;
};
