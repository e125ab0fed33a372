/*
 * Registers the icon font file with Qt's font database once. It builds fonts that list the icon
 * family first and the application font's families behind it, so non-icon characters still render.
 */
#include "platform/widgets/IconFont.h"

#include "platform/ui/Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>

namespace platform {

QString IconFont::fontPath()
{
    // An unset or empty LQ_ICON_FONT falls back to the fixed system path.
    const QString env = qEnvironmentVariable("LQ_ICON_FONT");
    return env.isEmpty() ? QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf") : env;
}

QString IconFont::family()
{
    // Function-local static: the file is checked and registered on the first call only, and an
    // empty name from a missing file or a failed registration stays for the rest of the run.
    static const QString loaded = [] {
        if (!QFile::exists(fontPath()))
            return QString();
        const int id = QFontDatabase::addApplicationFont(fontPath());
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? QString() : families.first();
    }();
    return loaded;
}

QFont IconFont::font(qreal size)
{
    QFont f = QGuiApplication::font();
    QStringList families;
    if (isAvailable())
        families << family();
    // Falls back to the single family() when families() is empty.
    families << (f.families().isEmpty() ? QStringList{f.family()} : f.families());
    f.setFamilies(families);
    // A size of zero or less becomes 14.
    return fontWithSize(f, size > 0 ? size : 14);
}

QString IconFont::glyph(char32_t codePoint)
{
    // Built from UCS-4, so a code point above 0xFFFF yields a surrogate pair (two UTF-16 units).
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace platform
