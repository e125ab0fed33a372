#include "base/FormLook.h"

#include "model/ColorUtils.h"

namespace FormLook {

platform::FormAppearancePtr ownAppearance(platform::FormRoot &root)
{
    platform::FormAppearancePtr look = root.effectiveAppearance()->copy();
    look->tableGroupedBackgroundColor = Qt::transparent;
    root.setAppearance(look);
    return look;
}

void useBoldText(platform::FormAppearance &look, int pointSize)
{
    look.labelFont = platform::FormAppearance::boldSystemFont(pointSize);
    look.valueFont = platform::FormAppearance::boldSystemFont(pointSize);
    look.entryFont = platform::FormAppearance::boldSystemFont(pointSize);
}

platform::FormAppearancePtr primaryButtonAppearance(const platform::FormAppearance &base)
{
    platform::FormAppearancePtr look = base.copy();
    look->labelFont = platform::FormAppearance::boldSystemFont(20);
    look->actionColorEnabled = Qt::white;
    look->buttonAlign = Qt::AlignCenter;
    look->backgroundColorEnabled = colorWithHexString(QStringLiteral("428bca"));
    return look;
}

} // namespace FormLook
