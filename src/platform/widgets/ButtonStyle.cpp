#include "platform/widgets/ButtonStyle.h"

#include "platform/ui/Fonts.h"
#include "platform/widgets/IconFont.h"

#include <QFontInfo>
#include <QPushButton>

namespace platform {

void applyPrimaryButtonStyle(QPushButton *button)
{
    // The title keeps the size it is drawn at now, in points (pixels).
    const QFont current = button->font();
    const int size = current.pixelSize() > 0 ? current.pixelSize() : QFontInfo(current).pixelSize();
    // Glyphs come from the icon font; other characters fall back to the system font.
    QFont font = IconFont::font(size);
    font.setBold(current.bold());
    button->setFont(font);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;background-color:rgb(66,139,202);border:1px solid rgb(53,126,189);"
        "border-radius:4px;}"
        "QPushButton:pressed{background-color:rgb(51,119,172);}"));
}

} // namespace platform
