/*
 * Forwards each bridge target to the area that builds it, so only this file needs the personal,
 * school and office-map headers and the web page screen depends on none of them.
 */
#include "screens/web/WebBridgeTargets.h"

#include "platform/ui/ViewController.h"
#include "screens/offices/ShowTaxLocation.h"
#include "screens/personal/GrgnScreens.h"
#include "screens/school/NsrxxScreens.h"

namespace WebBridgeTargets {

std::shared_ptr<platform::ViewController> makeGrgnLoginScreen()
{
    return GrgnScreens::makeLogin();
}

std::shared_ptr<platform::ViewController> makeNsrxxLoginScreen()
{
    return NsrxxScreens::makeLogin();
}

void showTaxOfficeOnMap(const TaxLocationPtr &office, platform::NavigationController *navigation)
{
    // The third argument is fixed to true for every bridge call, so callers cannot choose it.
    showTaxLocationOnMap(office, navigation, true);
}

} // namespace WebBridgeTargets
