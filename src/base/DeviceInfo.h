#pragma once

#include <QSizeF>

// Device class and screen sizes for layout.
namespace DeviceInfo {
// 1 small phone, 2 phone up to 960 pixels high, 3 taller phone, 4 pad without scale, 5 pad.
unsigned currentResolution();
bool isRunningOniPhone();
bool isRunningOniPhone5();
QSizeF getScreenSize();
QSizeF getStatusSize();
} // namespace DeviceInfo
