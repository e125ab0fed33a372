#include "model/TaxOfficeFinder.h"

#include "model/TaxOfficeFeed.h"

#include <QUrl>

namespace {
const QString kOfficeScheme = QStringLiteral("bsdt://");

// The index as it reads after a trip through an address.
QString addressForm(const QString &index)
{
    return QUrl(kOfficeScheme + index).toString(QUrl::FullyEncoded).mid(kOfficeScheme.size());
}
} // namespace

std::optional<TaxLocationObject> findTaxOffice(const QString &feedText, const QString &index)
{
    if (index.isEmpty())
        return std::nullopt;
    const QJsonArray entries = TaxOfficeFeed::entries(feedText);
    // An entry written as asked wins over an earlier one that only reads the same rewritten.
    for (const bool rewritten : {false, true}) {
        for (const QJsonValue &value : entries) {
            const QJsonValue entryIndex = value.toObject().value(QLatin1String("index"));
            if (!entryIndex.isString())
                continue;
            const QString candidate = entryIndex.toString();
            if ((rewritten ? addressForm(candidate) : candidate) == index)
                return TaxOfficeFeed::office(value.toObject());
        }
    }
    return std::nullopt;
}
