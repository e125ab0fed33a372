#pragma once

#include "model/TaxLocationObject.h"

#include <memory>

namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// The screens of other areas that the page bridge leads to, one function each, so that the
// web page screen does not depend on how they are built.
namespace WebBridgeTargets {

// The personal-services login screen over the form definition "grloginform"; null when the
// definition cannot be read.
std::shared_ptr<platform::ViewController> makeGrgnLoginScreen();

// The taxpayer-school login screen over "nsrxxloginform"; null when the definition cannot
// be read.
std::shared_ptr<platform::ViewController> makeNsrxxLoginScreen();

// Shows the office alone on the run's one map screen and pushes it, animated.
void showTaxOfficeOnMap(const TaxLocationPtr &office, platform::NavigationController *navigation);

} // namespace WebBridgeTargets
