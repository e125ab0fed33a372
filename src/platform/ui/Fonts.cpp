#include "platform/ui/Fonts.h"

#include <QApplication>

#include <cmath>

namespace platform {

namespace {
void setSize(QFont &font, qreal size)
{
    font.setPixelSize(qMax(1, int(std::lround(size))));
}
} // namespace

QFont systemFontOfSize(qreal size)
{
    QFont font = QApplication::font();
    setSize(font, size);
    font.setBold(false);
    return font;
}

QFont boldSystemFontOfSize(qreal size)
{
    QFont font = systemFontOfSize(size);
    font.setBold(true);
    return font;
}

QFont fontWithName(const QString &family, qreal size)
{
    QFont font(family);
    setSize(font, size);
    return font;
}

} // namespace platform
