#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>

// The bounding box of what is drawn on a plain background: pixels that differ from it in any
// channel by more than the tolerance (anti-aliased edges count once they are clearly visible).
inline QRect inkRect(const QImage &picture, const QColor &background, int tolerance = 80)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int d = std::max({std::abs(qRed(p) - background.red()), std::abs(qGreen(p) - background.green()),
                                    std::abs(qBlue(p) - background.blue())});
            if (d > tolerance)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}
