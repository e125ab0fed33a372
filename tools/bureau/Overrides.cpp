/*
 * Turns the control API's JSON into Override records and keeps them in a list that answering code
 * consults for each request. fromJson needs a string funcId or path as the key. It reads the
 * optional answer and delivery members, and it reports a bad input through the error text. take
 * searches from the newest entry backwards for the exact key, and then for "*" when asked. A
 * limited override is counted down and dropped when its uses run out; an unlimited one (remaining
 * -1) stays until clear.
 */
#include "Overrides.h"

#include <QJsonValue>

std::optional<Override> Override::fromJson(const QJsonObject &json, QString *error)
{
    Override o;
    // Yields a value only for a JSON string, so a number or a missing member counts as unset:
    // "returnCode": 0 is ignored just as an absent returnCode is.
    auto text = [&](const char *name) -> std::optional<QString> {
        const QJsonValue v = json.value(QLatin1String(name));
        return v.isString() ? std::optional<QString>(v.toString()) : std::nullopt;
    };
    // funcId wins when both funcId and path are given.
    if (const auto key = text("funcId"))
        o.key = *key;
    else if (const auto path = text("path"))
        o.key = *path;
    else {
        *error = QStringLiteral("funcId or path is required");
        return std::nullopt;
    }
    const int times = json.value(QLatin1String("times")).toInt(0);
    // A missing, zero or negative times means every reply; for example times 3 overrides the next
    // three replies for the key.
    o.remaining = times > 0 ? times : -1;
    o.variant = text("variant");
    o.returnCode = text("returnCode");
    o.returnMsg = text("returnMsg");
    o.businessContent = text("businessContent");
    if (const auto raw = text("raw")) {
        const auto decoded = QByteArray::fromBase64Encoding(raw->toLatin1());
        // A failed decode rejects the whole override rather than keeping it without a body.
        if (!decoded) {
            *error = QStringLiteral("raw is not base64");
            return std::nullopt;
        }
        o.raw = *decoded;
    }
    // Read after raw, so a text body replaces raw bytes when both are given.
    if (const auto body = text("body"))
        o.raw = body->toUtf8();
    // status is set only when the member exists; a member that is not a number yields 200.
    if (json.contains(QLatin1String("status")))
        o.status = json.value(QLatin1String("status")).toInt(200);
    if (const auto type = text("contentType"))
        o.contentType = type->toUtf8();
    if (const auto location = text("location"))
        o.location = location->toUtf8();
    if (json.contains(QLatin1String("cutAfter")))
        o.cutAfter = qint64(json.value(QLatin1String("cutAfter")).toDouble(0));
    o.hold = json.value(QLatin1String("hold")).toBool(false);
    o.delayMs = json.value(QLatin1String("delayMs")).toInt(0);
    return o;
}

std::optional<Override> Overrides::take(const QString &key, bool wildcard)
{
    // Scans from the back so a later add shadows an earlier one with the same key.
    auto takeFor = [this](const QString &k) -> std::optional<Override> {
        // The latest instruction wins.
        for (qsizetype i = m_list.size() - 1; i >= 0; --i) {
            if (m_list[i].key != k)
                continue;
            // Copied before the countdown, so the caller sees remaining as it was before this use.
            Override found = m_list[i];
            // Only positive counts change: remaining 1 becomes 0 and the entry is removed, while
            // -1 stays in the list for every later request.
            if (m_list[i].remaining > 0 && --m_list[i].remaining == 0)
                m_list.removeAt(i);
            return found;
        }
        return std::nullopt;
    };
    if (auto o = takeFor(key))
        return o;
    // "*" is tried only when no exact entry matched and wildcard is true.
    return wildcard ? takeFor(QStringLiteral("*")) : std::nullopt;
}
