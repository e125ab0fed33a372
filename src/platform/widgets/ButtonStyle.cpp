#include "platform/widgets/ButtonStyle.h"

#include "platform/widgets/IconFont.h"

#include <QPushButton>

namespace platform {

void applyPrimaryButtonStyle(QPushButton *button)
{
    const int size = button->font().pointSize() > 0 ? button->font().pointSize() : 14;
    // Glyphs come from the icon font; other characters fall back to the system font.
    QFont font = IconFont::font(0);
    font.setPointSize(size);
    font.setBold(button->font().bold());
    button->setFont(font);
    button->setStyleSheet(QStringLiteral(
        "QPushButton{color:white;background-color:rgb(66,139,202);border:1px solid rgb(53,126,189);"
        "border-radius:4px;font-size:%1pt;}"
        "QPushButton:pressed{background-color:rgb(51,119,172);}").arg(size));
}

} // namespace platform
