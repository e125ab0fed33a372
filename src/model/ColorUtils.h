#pragma once

#include <QColor>
#include <QString>

// "428bca", "#428bca" or "0X428BCA" (trimmed, any case) to an opaque colour;
// anything else gives the clear colour.
QColor colorWithHexString(const QString &text);
