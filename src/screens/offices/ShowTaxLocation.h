#pragma once

#include "model/TaxLocationObject.h"

namespace platform {
class NavigationController;
}

// Shows one office on the run's one map screen (made on first use) and pushes that screen:
// clears what the map showed, adds the office and draws it; a map screen that has never
// been shown only takes the office and draws it when it first loads.
void showTaxLocationOnMap(const TaxLocationPtr &office, platform::NavigationController *navigation, bool animated);
