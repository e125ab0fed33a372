/*
 * Loads the remote configuration JSON, fetches the notice and map feeds it names, and rebuilds the
 * global configuration object's lists from them. connUrlForIosInfoData fetches synchronously and
 * hands the text to readConfiguration. readConfiguration takes the feed fetcher as a parameter, so
 * it also works on text already in hand. Every run first resets the code lists and notices, so old
 * entries never outlive a failed fetch. Parse failures are written to the system log.
 */
#include "service/HttpUtils.h"

#include "model/JsonConfigObject.h"
#include "model/JsonText.h"
#include "platform/ui/SystemLog.h"
#include "service/SyncFetch.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {
// Reads the text as JSON; a top-level value other than an object reads as an empty object.
std::optional<QJsonObject> readObject(const QString &text, QString *error)
{
    QJsonParseError parseError{};
    // Text that fails to parse, empty text included, stores the parser's message in error and
    // returns nullopt.
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString();
        return std::nullopt;
    }
    return doc.object();
}

QString fetchedOrNull(const QString &address)
{
    // A failed fetch becomes a null QString, which connUrlForIosNoticeData treats as a feed that
    // was not fetched.
    return SyncFetch::fetchText(address).text.value_or(QString());
}

// The non-object entries of a list are skipped.
QList<QJsonObject> objectsOf(const QJsonValue &value)
{
    QList<QJsonObject> objects;
    for (const QJsonValue &entry : value.toArray()) {
        if (entry.isObject())
            objects.append(entry.toObject());
    }
    return objects;
}

DmObjectPtr codeEntry(const QJsonObject &entry)
{
    // Each call makes a new object, so no entry is shared between lists.
    auto dm = std::make_shared<DmObject>();
    dm->name = jsonText(entry, QStringLiteral("name"));
    dm->value = jsonText(entry, QStringLiteral("value"));
    return dm;
}
} // namespace

void HttpUtils::connUrlForIosInfoData(const QString &url)
{
    const SyncFetch::Result fetched = SyncFetch::fetchText(url);
    readConfiguration(fetched.text, fetched.errorString, fetchedOrNull);
}

void HttpUtils::readConfiguration(const std::optional<QString> &configText, const QString &fetchError,
                                  const FeedFetcher &fetchFeed)
{
    QString error = fetchError;
    // Absent text keeps the fetch error, while text that fails to parse replaces it with the
    // parser's message. Either way config is empty, yet the lists and feeds below are still reset.
    const std::optional<QJsonObject> read = configText ? readObject(*configText, &error) : std::nullopt;
    const QJsonObject config = read.value_or(QJsonObject());
    if (!read)
        platform::systemLog(QStringLiteral("connUrlForIosInfoData move failed:%1").arg(error));

    JsonConfigObject &json = gJsonConfig();
    // Set to empty lists, not left unset, before filling, so even a failed configuration leaves
    // empty lists behind.
    json.smArray = QList<DmObjectPtr>();
    json.sfjnArray = QList<DmObjectPtr>();

    const QJsonObject serviceUrls = config.value(QLatin1String("serviceUrls")).toObject();
    // With an empty config the notification address is empty. Whatever the fetcher returns for it
    // is passed on, and a null result clears the notices.
    connUrlForIosNoticeData(fetchFeed(jsonText(serviceUrls, QStringLiteral("notificationUrl"))));
    // taxLoc holds the raw feed text, which is null when the fetch failed.
    json.taxLoc = fetchFeed(jsonText(serviceUrls, QStringLiteral("bdMapConfigUrl")));
    json.firstEnter = jsonText(serviceUrls, QStringLiteral("app_first_enter_url"));

    const QJsonObject codes = config.value(QLatin1String("grfw_gsmx_config")).toObject();
    const QJsonObject ysxm = codes.value(QLatin1String("ysxm")).toObject();
    for (const QJsonObject &entry : objectsOf(codes.value(QLatin1String("sm")))) {
        DmObjectPtr sm = codeEntry(entry);
        sm->ysxmKey = jsonText(entry, QStringLiteral("ysxm_key"));
        // The sub-list is named by the entry's code; each entry gets its own copies.
        QList<DmObjectPtr> subList;
        // Only an entry whose value is not null looks up a sub-list. For example, value "01" takes
        // the objects under ysxm["01"], and any other entry gets an empty sub-list.
        if (!sm->value.isNull()) {
            for (const QJsonObject &sub : objectsOf(ysxm.value(sm->value)))
                subList.append(codeEntry(sub));
        }
        sm->ysxmArray = subList;
        json.smArray->append(sm);
    }
    // sfjn entries get no sub-list; only their name and value are read.
    for (const QJsonObject &entry : objectsOf(codes.value(QLatin1String("sfjn"))))
        json.sfjnArray->append(codeEntry(entry));
}

void HttpUtils::connUrlForIosNoticeData(const QString &noticeJson)
{
    JsonConfigObject &json = gJsonConfig();
    // Cleared before the null check, so a feed that was not fetched leaves no notices at all.
    json.noticeArray = QList<std::shared_ptr<NotificationObject>>();
    if (noticeJson.isNull())
        return;
    QString error;
    const std::optional<QJsonObject> feed = readObject(noticeJson, &error);
    if (!feed) {
        platform::systemLog(QStringLiteral("connUrlForIosNoticeData move failed:%1").arg(error));
        return;
    }
    // Tags start at 1001 and rise by one for each object kept, so the third object in "messages"
    // gets 1003. Entries that are not objects are skipped and take no tag.
    int tag = 1001;
    for (const QJsonObject &entry : objectsOf(feed->value(QLatin1String("messages")))) {
        auto notice = std::make_shared<NotificationObject>();
        notice->tag = tag++;
        notice->title = jsonText(entry, QStringLiteral("title"));
        notice->url = jsonText(entry, QStringLiteral("url"));
        json.noticeArray->append(notice);
    }
}
