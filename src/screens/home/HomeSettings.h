#pragma once

#include "platform/formkit/FormRoot.h"

#include <memory>

class HomeViewController;

// The settings screen's form root, built anew at each visit; its rows call back into the
// home screen while it lives.
namespace HomeSettings {

// "检查更新" only when `withUpdateCheck` (a store build leaves updates to the store).
platform::FormRootPtr makeRoot(const std::weak_ptr<HomeViewController> &home, bool withUpdateCheck);

} // namespace HomeSettings
