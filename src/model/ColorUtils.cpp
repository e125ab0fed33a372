/*
 * Turns six-digit hex colour text into an opaque QColor, with 0X and # prefixes allowed.
 */
#include "model/ColorUtils.h"

namespace {
// Reads hex digits up to the first other character, as a lenient scanner would.
int scanHexPair(QStringView pair)
{
    int value = 0;
    for (QChar c : pair) {
        const int digit = QStringView(&c, 1).toInt(nullptr, 16);
        // Stops at the first character outside 0–9 and A–F. The caller upper-cases the text, so
        // lowercase hex digits still count.
        if (!c.isDigit() && !(c >= QLatin1Char('A') && c <= QLatin1Char('F')))
            break;
        value = value * 16 + digit;
    }
    return value;
}
} // namespace

QColor colorWithHexString(const QString &text)
{
    QString s = text.trimmed().toUpper();
    // This check runs before any prefix is removed. For example, "#12345" passes it and then fails
    // the six-digit check below.
    if (s.size() < 6)
        return QColor(Qt::transparent);
    if (s.startsWith(QLatin1String("0X")))
        s.remove(0, 2);
    if (s.startsWith(QLatin1Char('#')))
        s.remove(0, 1);
    if (s.size() != 6)
        return QColor(Qt::transparent);
    // For example, "428BCA" gives 0x42 = 66, and 66 / 255 ≈ 0.259 for red.
    const float r = float(scanHexPair(QStringView(s).mid(0, 2))) / 255.0f;
    const float g = float(scanHexPair(QStringView(s).mid(2, 2))) / 255.0f;
    const float b = float(scanHexPair(QStringView(s).mid(4, 2))) / 255.0f;
    return QColor::fromRgbF(r, g, b, 1.0f);
}
