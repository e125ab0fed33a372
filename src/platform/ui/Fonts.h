#pragma once

#include <QFont>

namespace platform {

// Sizes are in the phone's points, and one point is one logical pixel here (Qt's own point
// is 96/72 pixels, which draws text a third too large). Every size the client and the
// platform give a font goes through these.
QFont systemFontOfSize(qreal size);
// What a text gets where nobody sets a font: the system font at the phone's 17 points. The
// application sets it as Qt's default at start.
QFont defaultFont();
QFont boldSystemFontOfSize(qreal size);
// A named family at a size in points ("Helvetica", "Arial"; the nearest installed face is used).
QFont fontWithName(const QString &family, qreal size);
// The same face at another size in points.
QFont fontWithSize(QFont font, qreal size);

} // namespace platform
