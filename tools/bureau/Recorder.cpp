/*
 * Keeps the service requests and the plain hits in arrival order and turns each list into a JSON
 * array for the control API; clear empties both lists together.
 */
#include "Recorder.h"

#include <QJsonObject>

void Recorder::clear()
{
    m_requests.clear();
    m_hits.clear();
}

QJsonArray Recorder::requestsJson() const
{
    QJsonArray list;
    for (const ServiceRequest &r : m_requests) {
        // Body bytes are sent as base64 text, because raw bytes need not be a valid JSON string.
        list.append(QJsonObject{
            {QStringLiteral("decoded"), r.decoded},
            {QStringLiteral("funcId"), r.funcId},
            {QStringLiteral("params"), r.params},
            {QStringLiteral("values"), r.values},
            {QStringLiteral("body"), QString::fromLatin1(r.body.toBase64())},
        });
    }
    return list;
}

QJsonArray Recorder::hitsJson() const
{
    QJsonArray list;
    for (const Hit &h : m_hits) {
        list.append(QJsonObject{
            {QStringLiteral("listener"), h.listener},
            {QStringLiteral("method"), h.method},
            {QStringLiteral("path"), h.path},
            {QStringLiteral("query"), h.query},
            {QStringLiteral("userAgent"), h.userAgent},
        });
    }
    return list;
}
