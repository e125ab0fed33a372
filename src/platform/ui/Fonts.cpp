/*
 * Builds fonts sized in pixels so a size in points equals logical pixels, rounded to the nearest
 * whole pixel and at least 1: 16.6 gives 17, 0.3 gives 1.
 */
#include "platform/ui/Fonts.h"

#include <QApplication>

#include <cmath>

namespace platform {

namespace {
constexpr qreal kDefaultFontSize = 17;
}

QFont fontWithSize(QFont font, qreal size)
{
    font.setPixelSize(qMax(1, int(std::lround(size))));
    return font;
}

QFont systemFontOfSize(qreal size)
{
    // Takes the family of the application font, which the Application constructor sets to
    // defaultFont.
    QFont font = fontWithSize(QApplication::font(), size);
    font.setBold(false);
    return font;
}

QFont defaultFont()
{
    return systemFontOfSize(kDefaultFontSize);
}

QFont boldSystemFontOfSize(qreal size)
{
    QFont font = systemFontOfSize(size);
    font.setBold(true);
    return font;
}

QFont fontWithName(const QString &family, qreal size)
{
    return fontWithSize(QFont(family), size);
}

} // namespace platform
