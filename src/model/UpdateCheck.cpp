/*
 * Decides, from the text of the update feed, whether this client is current, may update or must
 * update, and where the update comes from. feedUrl gives the address to fetch, and the caller
 * passes the fetched text to evaluate. evaluate returns an UpdateCheck whose outcome stays
 * Unreadable, with an error, unless the text is a JSON object carrying a VER text.
 */
#include "model/UpdateCheck.h"

#include "service/Constants.h"

#include <QJsonDocument>
#include <QJsonObject>

QUrl UpdateCheck::feedUrl()
{
    // The path is absolute, so it replaces any path in the configuration address and keeps that
    // address's scheme and host.
    return QUrl(kAppConfigUrl).resolved(QUrl(QStringLiteral("/static/mobileSoft/updateversionios.json")));
}

UpdateCheck UpdateCheck::evaluate(const QString &feedText, const QString &shortVersion, bool isAppStore,
                                  const QString &storeUrl)
{
    UpdateCheck check;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(feedText.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) {
        check.error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                   : QStringLiteral("the update feed is not an object");
        return check;
    }
    const QJsonObject feed = doc.object();
    const QJsonValue version = feed.value(QLatin1String("VER"));
    if (!version.isString()) {
        // Without a version there is nothing to compare; offering an update would be a guess.
        check.error = QStringLiteral("the update feed has no VER text");
        return check;
    }
    // Set before the comparison, so it is filled even for UpToDate; in a non-store build a feed
    // without DOWNLOAD_URL gives an empty address.
    check.downloadUrl = isAppStore ? storeUrl : feed.value(QLatin1String("DOWNLOAD_URL")).toString();
    // Exact text comparison: "1.2" against "1.2.0" counts as different, and only the exact "N"
    // makes the update optional, so "n" or a missing FORCE is compulsory.
    if (version.toString() == shortVersion)
        check.outcome = Outcome::UpToDate;
    else if (feed.value(QLatin1String("FORCE")).toString() == QLatin1String("N"))
        check.outcome = Outcome::OptionalUpdate;
    else
        check.outcome = Outcome::CompulsoryUpdate;
    return check;
}
