/*
 * Wires every hook of the standard routes to the client's own services and screens, and each
 * screen factory makes a new controller per call.
 */
#include "screens/home/HomeRoutes.h"

#include "platform/ui/NavigationController.h"
#include "screens/invoice/FpcxViewController.h"
#include "screens/offices/TaxInfoListViewController.h"
#include "screens/personal/GrgnScreens.h"
#include "screens/school/NsrxxScreens.h"
#include "screens/web/WebPageOpener.h"
#include "service/HttpUtils.h"
#include "service/SyncFetch.h"

HomeRoutes HomeRoutes::standard()
{
    HomeRoutes r;
    r.loadConfiguration = [](const QString &configUrl) { HttpUtils().connUrlForIosInfoData(configUrl); };
    r.fetchText = [](const QUrl &url, QString *error) {
        // The fetch is synchronous. On failure it returns an empty text and writes the error
        // string only when the caller passed a place to put it.
        const SyncFetch::Result result = SyncFetch::fetchText(url.toString(QUrl::FullyEncoded));
        if (!result.text && error)
            *error = result.errorString;
        return result.text ? *result.text : QString();
    };
    r.openWebPage = [](platform::NavigationController *nav, const QString &title, const QString &address) {
        ::openWebPage(nav, title, address);
    };
    r.invoiceQuery = [] { return std::make_shared<FpcxViewController>(); };
    r.taxOfficeList = [] { return std::make_shared<TaxInfoListViewController>(); };
    r.personalMenu = [] { return GrgnScreens::makeMenu(); };
    r.personalLogin = [] { return GrgnScreens::makeLogin(); };
    r.schoolMenu = [] { return NsrxxScreens::makeMenu(); };
    return r;
}
