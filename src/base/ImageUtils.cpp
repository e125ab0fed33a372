/*
 * Turns an image about its centre onto a transparent canvas of the same pixel size.
 */
#include "base/ImageUtils.h"

#include <QPainter>

QImage imageRotatedByDegrees(const QImage &image, float degrees)
{
    QImage canvas(image.size(), QImage::Format_ARGB32_Premultiplied);
    // At scale 1 the centre maths uses pixel sizes: a 100×50 image is translated to (50,25) and
    // drawn at (-50,-25).
    canvas.setDevicePixelRatio(1.0);
    // Areas the turned image does not cover stay transparent.
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(canvas.width() / 2.0, canvas.height() / 2.0);
    // Screen coordinates point down, so a positive angle turns clockwise.
    p.rotate(qreal(degrees));
    p.drawImage(QPointF(-image.width() / 2.0, -image.height() / 2.0), image);
    p.end();
    return canvas;
}
