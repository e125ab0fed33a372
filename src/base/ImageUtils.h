#pragma once

#include <QImage>

// The image turned clockwise about its centre, on a canvas of its own pixel size at
// scale 1; corners that leave the canvas are cut off.
QImage imageRotatedByDegrees(const QImage &image, float degrees);
