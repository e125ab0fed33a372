#include "model/TaxOfficeFinder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {
const QString kOfficeScheme = QStringLiteral("bsdt://");

// The index as it reads after a trip through an address.
QString addressForm(const QString &index)
{
    return QUrl(kOfficeScheme + index).toString(QUrl::FullyEncoded).mid(kOfficeScheme.size());
}

QString text(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    return value.isString() ? value.toString() : QString();
}

QString joined(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(key);
    if (!value.isArray())
        return QString();
    QStringList parts;
    for (const QJsonValue &part : value.toArray())
        parts << part.toString();
    // An empty list is the empty text, not an absent one.
    return parts.isEmpty() ? QStringLiteral("") : parts.join(QLatin1Char(','));
}

TaxLocationObject officeFrom(const QJsonObject &entry)
{
    TaxLocationObject office;
    office.level = text(entry, QStringLiteral("level"));
    office.type = text(entry, QStringLiteral("type"));
    office.index = text(entry, QStringLiteral("index"));
    office.name = text(entry, QStringLiteral("name"));
    office.addr = text(entry, QStringLiteral("addr"));
    office.pic = text(entry, QStringLiteral("pic"));
    office.tel = joined(entry, QStringLiteral("tel"));
    // Filled too, so the map's panel never keeps another office's hours.
    office.worktime = joined(entry, QStringLiteral("worktime"));
    const QJsonArray posn = entry.value(QStringLiteral("posn")).toArray();
    if (posn.size() > 0)
        office.lng = float(posn.at(0).toDouble());
    if (posn.size() > 1)
        office.lat = float(posn.at(1).toDouble());
    return office;
}
} // namespace

std::optional<TaxLocationObject> findTaxOffice(const QString &feedText, const QString &index)
{
    if (feedText.isEmpty() || index.isEmpty())
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(feedText.toUtf8());
    const QJsonArray entries = doc.object().value(QStringLiteral("taxlocation")).toArray();
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QJsonValue entryIndex = entry.value(QStringLiteral("index"));
        if (!entryIndex.isString())
            continue;
        const QString candidate = entryIndex.toString();
        if (candidate == index || addressForm(candidate) == index)
            return officeFrom(entry);
    }
    return std::nullopt;
}
