#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

// Shared drawing helpers of the artwork tool. Sizes are in points; every picture is drawn
// once per scale so lines and text stay sharp at 1x and 2x.
namespace art {

extern const QColor kPrimary;       // 428bca
extern const QColor kPrimaryDark;   // 3071a9
extern const QColor kPrimaryLight;  // eaf2fa
extern const QColor kText;          // 333333
extern const QColor kMuted;         // 8a8f96

using Draw = std::function<void(QPainter &, const QSizeF &)>;

// A transparent picture of w x h points at the given scale, drawn by the callback in points.
QImage render(int w, int h, qreal scale, const Draw &draw);

QFont iconFont(qreal pixelSize);
QFont textFont(qreal pixelSize, bool bold = false);
QString glyph(char32_t codePoint);

// Draws a glyph of the icon font centred in the rectangle.
void drawGlyph(QPainter &p, const QRectF &rect, char32_t codePoint, qreal pixelSize, const QColor &colour);
void drawText(QPainter &p, const QRectF &rect, const QString &text, qreal pixelSize, const QColor &colour,
              bool bold = false, int flags = Qt::AlignCenter);

// Saves the picture (PNG, or JPEG at quality 92 by suffix); false on failure.
bool save(const QImage &image, const QString &path);

} // namespace art
