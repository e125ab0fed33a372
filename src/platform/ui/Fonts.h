#pragma once

#include <QFont>

namespace platform {

// The platform's system font; sizes are in points, which are logical pixels here.
QFont systemFontOfSize(qreal size);
QFont boldSystemFontOfSize(qreal size);
// A named family at a size in points ("Helvetica", "Arial"; the nearest installed face is used).
QFont fontWithName(const QString &family, qreal size);

} // namespace platform
