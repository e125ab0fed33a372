/*
 * Puts one office on the shared map screen and pushes that screen, with or without animation.
 */
#include "screens/offices/ShowTaxLocation.h"

#include "platform/ui/NavigationController.h"
#include "screens/offices/BsdtViewController.h"

void showTaxLocationOnMap(const TaxLocationPtr &office, platform::NavigationController *navigation, bool animated)
{
    std::shared_ptr<BsdtViewController> map = BsdtViewController::shared();
    if (!map || !office)
        return;
    // A loaded map is cleared and redrawn now, and an unloaded one only takes the office. A null
    // navigation skips just the push.
    if (map->isViewLoaded()) {
        map->removeAllPoinitAnnotations();
        map->addTaxLocationObjectToArray(office);
        map->addPointAnnotation();
    } else {
        map->addTaxLocationObjectToArray(office);
    }
    if (navigation)
        navigation->pushViewController(map, animated);
}
