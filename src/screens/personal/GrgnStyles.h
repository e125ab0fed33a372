#pragma once

#include "platform/formkit/FormAppearance.h"
#include "platform/formkit/FormRoot.h"

// Looks shared by the personal form screens.
namespace GrgnStyles {

// A copy of `base` in the primary button look: bold 20-point label, white, centred, on "428bca".
platform::FormAppearancePtr primaryButtonAppearance(const platform::FormAppearance &base);

// Gives the root a copy of its appearance with a clear grouped-table background and returns it.
platform::FormAppearancePtr ownAppearance(platform::FormRoot &root);

} // namespace GrgnStyles
