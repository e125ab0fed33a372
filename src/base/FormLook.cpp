/*
 * Form looks shared by the personal and school screens. ownAppearance gives a root its own copy,
 * the copy is changed in place, and the primary button look is built as a fresh copy.
 */
#include "base/FormLook.h"

#include "model/ColorUtils.h"
#include "platform/ui/Fonts.h"

namespace FormLook {

platform::FormAppearancePtr ownAppearance(platform::FormRoot &root)
{
    // The root's effective appearance is copied before any change, so whatever appearance it came
    // from stays untouched.
    platform::FormAppearancePtr look = root.effectiveAppearance()->copy();
    look->tableGroupedBackgroundColor = Qt::transparent;
    root.setAppearance(look);
    return look;
}

void useBoldText(platform::FormAppearance &look, int pointSize)
{
    // Changes the given appearance in place, so pass a copy owned by one root, such as the one
    // ownAppearance returns.
    look.labelFont = platform::boldSystemFontOfSize(pointSize);
    look.valueFont = platform::boldSystemFontOfSize(pointSize);
    look.entryFont = platform::boldSystemFontOfSize(pointSize);
}

platform::FormAppearancePtr primaryButtonAppearance(const platform::FormAppearance &base)
{
    // Works on a copy, so `base` is left unchanged.
    platform::FormAppearancePtr look = base.copy();
    look->labelFont = platform::boldSystemFontOfSize(20);
    look->actionColorEnabled = Qt::white;
    look->buttonAlign = Qt::AlignCenter;
    look->backgroundColorEnabled = colorWithHexString(QStringLiteral("428bca"));
    return look;
}

} // namespace FormLook
