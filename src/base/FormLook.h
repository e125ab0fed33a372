#pragma once

#include "platform/formkit/FormAppearance.h"
#include "platform/formkit/FormRoot.h"

// Looks the personal and school form screens share.
namespace FormLook {

// Gives the root a copy of its appearance with a clear grouped-table background and returns
// that copy, so the screen's changes touch this root only.
platform::FormAppearancePtr ownAppearance(platform::FormRoot &root);

// Bold label, value and entry text of one size: the look of the login and detail forms.
void useBoldText(platform::FormAppearance &look, int pointSize);

// A copy of `base` in the primary button look: bold 20-point label, white, centred, on "428bca".
platform::FormAppearancePtr primaryButtonAppearance(const platform::FormAppearance &base);

} // namespace FormLook
