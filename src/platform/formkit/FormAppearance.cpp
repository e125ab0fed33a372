/*
 * Builds the stock look of form rows and hands it out either as one shared object or as an
 * independent copy.
 */
#include "platform/formkit/FormAppearance.h"

#include "platform/ui/Fonts.h"

namespace platform {

FormAppearance::FormAppearance()
    : labelFont(boldSystemFontOfSize(15))
    , valueFont(systemFontOfSize(15))
    , entryFont(systemFontOfSize(15))
    , actionColorEnabled(Qt::black)
    , buttonAlign(Qt::AlignLeft | Qt::AlignVCenter)
    , backgroundColorEnabled(Qt::white)
    , tableGroupedBackgroundColor(0xef, 0xef, 0xf4)
    , sectionTitleColor(0x6d, 0x6d, 0x72)
    , valueColor(0x8e, 0x8e, 0x93)
{
}

std::shared_ptr<FormAppearance> FormAppearance::defaultAppearance()
{
    // Built once, on the first call; every caller gets the same object, so changing it changes
    // what every holder of the default sees.
    static const auto shared = std::make_shared<FormAppearance>();
    return shared;
}

std::shared_ptr<FormAppearance> FormAppearance::copy() const
{
    // A new object with the fonts and colours copied member by member, so edits to it leave the
    // original untouched.
    return std::make_shared<FormAppearance>(*this);
}

} // namespace platform
