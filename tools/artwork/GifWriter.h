#pragma once

#include <QImage>
#include <QString>

// Writes an image as a single-frame GIF89a (Qt reads GIF but cannot write it).
// Fully transparent pixels become the transparent colour; the rest must fit 255 colours
// after rounding, which flat artwork does.
bool writeGif(const QImage &image, const QString &path);
