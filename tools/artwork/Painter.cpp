/*
 * Drawing helpers for the artwork tool: render makes a transparent image and scales the painter so
 * the callback draws in points, while drawGlyph and drawText drop that scale and size their fonts
 * in device pixels, so glyphs and text are laid out at the final resolution. The icon font is
 * loaded once from a fixed system path, and save flattens pictures onto white when writing JPEG.
 */
#include "Painter.h"

#include <QFontDatabase>
#include <QPainter>

namespace art {

const QColor kPrimary(0x42, 0x8b, 0xca);
const QColor kPrimaryDark(0x30, 0x71, 0xa9);
const QColor kPrimaryLight(0xea, 0xf2, 0xfa);
const QColor kText(0x33, 0x33, 0x33);
const QColor kMuted(0x8a, 0x8f, 0x96);

namespace {
QString iconFamily()
{
    // The lambda runs once, on first use; if the font file gives no family, qFatal ends the
    // process.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            qFatal("the icon font (fonts-font-awesome) is not installed");
        return families.first();
    }();
    return family;
}
} // namespace

QImage render(int w, int h, qreal scale, const Draw &draw)
{
    // 40 x 40 points at scale 2 gives 80 x 80 pixels; the fill matters because a new QImage's
    // pixels are not initialised.
    QImage image(qRound(w * scale), qRound(h * scale), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The callback then draws in points at every scale.
    p.scale(scale, scale);
    draw(p, QSizeF(w, h));
    p.end();
    return image;
}

QFont iconFont(qreal pixelSize)
{
    QFont f(iconFamily());
    // Rounded and kept at 1 or more, since a pixel size must be positive.
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QFont textFont(qreal pixelSize, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

QString glyph(char32_t codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

void drawGlyph(QPainter &p, const QRectF &rect, char32_t codePoint, qreal pixelSize, const QColor &colour)
{
    p.save();
    // Fonts are sized in device pixels so that glyphs scale with the picture.
    const QTransform t = p.transform();
    // The horizontal scale is used as the font factor: under render's scale 2, a 26-point glyph
    // gets a 52-pixel font inside the rectangle mapped to device pixels.
    const qreal s = t.m11();
    p.resetTransform();
    const QRectF target = t.mapRect(rect);
    p.setFont(iconFont(pixelSize * s));
    p.setPen(colour);
    p.drawText(target, Qt::AlignCenter, glyph(codePoint));
    p.restore();
}

void drawText(QPainter &p, const QRectF &rect, const QString &text, qreal pixelSize, const QColor &colour, bool bold,
              int flags)
{
    // Same method as drawGlyph; save and restore bring back the transform reset here.
    p.save();
    const QTransform t = p.transform();
    const qreal s = t.m11();
    p.resetTransform();
    const QRectF target = t.mapRect(rect);
    p.setFont(textFont(pixelSize * s, bold));
    p.setPen(colour);
    p.drawText(target, flags, text);
    p.restore();
}

bool save(const QImage &image, const QString &path)
{
    // The suffix check is case-sensitive; JPEG has no alpha, so transparent areas are composited
    // onto white first; other names are written as PNG.
    if (path.endsWith(QLatin1String(".jpg"))) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        p.end();
        return flat.save(path, "JPEG", 92);
    }
    return image.save(path, "PNG");
}

} // namespace art
