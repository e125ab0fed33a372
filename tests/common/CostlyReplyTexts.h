#pragma once

// Texts that are not JSON, made to cost the reply log's masker as much as a broken or hostile
// server could: each is a unit repeated to a length, so that its cost can be compared between
// lengths.

#include <QList>
#include <QString>

#include <utility>

namespace costlytexts {

// A unit; `i` counts the units written so far, for units that change along the text.
using Unit = QString (*)(int i);

inline QString backslashes(int count)
{
    return QString(count, u'\\');
}

// Name and unit, for a _data() table.
inline QList<std::pair<const char *, Unit>> shapes()
{
    return {
        // Secret names, each followed by a string written inside a string whose run of backslashes
        // before its quote is longer than the one before it, the names' runs longer still: no later
        // quote closes any of those strings, and each reads on to the end of the text.
        {"strings inside strings after secret names",
         [](int i) -> QString {
             return backslashes(2 * i + 2) + QStringLiteral("\"pwd") + backslashes(2 * i + 2) + QStringLiteral("\":")
                 + backslashes(2 * i + 1) + QStringLiteral("\"x");
         }},
        // The same after id-number names, whose values are masked rather than hidden.
        {"strings inside strings after id names",
         [](int i) -> QString {
             return backslashes(2 * i + 2) + QStringLiteral("\"SFZH") + backslashes(2 * i + 2) + QStringLiteral("\":")
                 + backslashes(2 * i + 1) + QStringLiteral("\"3702");
         }},
        // Id-number lists in id-number lists that never close.
        {"id lists in id lists", [](int) -> QString { return QStringLiteral("{\"SFZH\":["); }},
        // Six id-number lists nested around a long string, then a list after them.
        {"nested id lists around a long string",
         [](int) -> QString {
             return QStringLiteral("{\"SFZH\":[").repeated(6) + QLatin1Char('"') + QString(2000, u'x')
                 + QLatin1Char('"') + QStringLiteral("]}").repeated(6)
                 + QStringLiteral(",{\"GRSBH\":[\"91370200MA3C4T2X1Q\"]},");
         }},
        // Secret objects that never close.
        {"secret objects", [](int) -> QString { return QStringLiteral("{\"pwd\":{\"a\":\"b\","); }},
        // A long reply cut short: it reads as JSON up to its end.
        {"reply rows cut short",
         [](int i) -> QString {
             return QStringLiteral("{\"XM\":\"李%1\",\"SFZH\":\"370202198801011234\",\"pwd\":\"s3cr3t\","
                                   "\"GRSBH\":[\"91370200MA3C4T2X1Q\"]},")
                 .arg(i);
         }},
    };
}

// Units of `unit` from the first on until the text is at least `length` characters long.
inline QString grown(Unit unit, qsizetype length)
{
    QString text = QStringLiteral("{\"ROWS\":[");
    for (int i = 0; text.size() < length; ++i)
        text += unit(i);
    return text;
}

} // namespace costlytexts
