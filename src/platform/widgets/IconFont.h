#pragma once

#include <QFont>
#include <QString>

namespace platform {

// Font Awesome 4.7 as an icon font, loaded once from the system's font folder.
class IconFont
{
public:
    // The font's family name, or empty when the font file is missing.
    static QString family();
    static bool isAvailable() { return !family().isEmpty(); }
    // The icon font at a size in points (14 when none is given), with the system font behind
    // it for ordinary text.
    static QFont font(qreal size);
    // The glyph at a code point such as 0xf002, as a one-character text.
    static QString glyph(char32_t codePoint);

    static QString fontPath();
};

} // namespace platform
