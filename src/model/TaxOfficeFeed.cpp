/*
 * Parses the tax-office feed text into its entries and reads each entry into a TaxLocationObject.
 * entries parses the text once and returns the "taxlocation" array. office reads the plain texts
 * through jsonText, joins the "tel" and "worktime" lists, and takes the coordinates from "posn".
 */
#include "model/TaxOfficeFeed.h"

#include "model/JsonText.h"

#include <QJsonDocument>

namespace TaxOfficeFeed {

namespace {
QString joined(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    // Any value that is not an array, a single string included, reads as absent rather than as a
    // one-element list.
    if (!value.isArray())
        return QString();
    // An empty list joins to the empty text, not to an absent one.
    QString text = QStringLiteral("");
    bool first = true;
    for (const QJsonValue &part : value.toArray()) {
        if (!part.isString())
            continue;
        // Example: ["a", 3, "b"] gives "a,b" and [3, "b"] gives "b", because first stays true
        // until a string is taken.
        if (first)
            text = part.toString();
        else
            text += QLatin1Char(',') + part.toString();
        first = false;
    }
    // A list holding only "" may leave a null text through Qt's conversion, so the result is
    // forced back to the empty text.
    return text.isNull() ? QStringLiteral("") : text;
}

float coordinate(const QJsonArray &posn, qsizetype position)
{
    // A missing position or a value that is not a number gives 0, and a double narrows to float,
    // which keeps about seven significant digits.
    return position < posn.size() && posn.at(position).isDouble() ? float(posn.at(position).toDouble()) : 0.0f;
}
} // namespace

QJsonArray entries(const QString &feedText, QString *error)
{
    // Only a null text skips the parser; an empty text is parsed and fails there.
    if (feedText.isNull())
        return {};
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(feedText.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = parseError.errorString();
        return {};
    }
    // Valid JSON whose top value is not an object, or that has no such list, gives an empty array
    // and sets no error.
    return doc.object().value(QLatin1String("taxlocation")).toArray();
}

TaxLocationObject office(const QJsonObject &entry)
{
    TaxLocationObject office;
    office.level = jsonText(entry, QStringLiteral("level"));
    office.type = jsonText(entry, QStringLiteral("type"));
    office.index = jsonText(entry, QStringLiteral("index"));
    office.name = jsonText(entry, QStringLiteral("name"));
    office.addr = jsonText(entry, QStringLiteral("addr"));
    office.pic = jsonText(entry, QStringLiteral("pic"));
    office.tel = joined(entry, QStringLiteral("tel"));
    office.worktime = joined(entry, QStringLiteral("worktime"));
    const QJsonArray posn = entry.value(QLatin1String("posn")).toArray();
    office.lng = coordinate(posn, 0);
    office.lat = coordinate(posn, 1);
    return office;
}

} // namespace TaxOfficeFeed
