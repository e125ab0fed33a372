/*
 * Two style helpers that each edit a copy of an appearance: one for primary buttons, and one
 * handed to the root as its own.
 */
#include "screens/personal/GrgnStyles.h"

#include "ui/base/ColorUtils.h"

namespace GrgnStyles {

platform::FormAppearancePtr primaryButtonAppearance(const platform::FormAppearance &base)
{
    // Working on the copy leaves base unchanged for its other users.
    auto look = base.copy();
    look->labelFont = platform::FormAppearance::boldSystemFont(20);
    look->actionColorEnabled = Qt::white;
    look->buttonAlign = Qt::AlignCenter;
    look->backgroundColorEnabled = colorWithHexString(QStringLiteral("428bca"));
    return look;
}

platform::FormAppearancePtr ownAppearance(platform::FormRoot &root)
{
    auto look = root.effectiveAppearance()->copy();
    look->tableGroupedBackgroundColor = Qt::transparent;
    root.setAppearance(look);
    return look;
}

} // namespace GrgnStyles
