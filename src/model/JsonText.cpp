/*
 * Reads texts from the bureau's JSON, where only a JSON string counts as a text, and renders any
 * JSON value for a log line.
 */
#include "model/JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVariant>

QString jsonText(const QJsonValue &value)
{
    if (!value.isString())
        return QString();
    // Qt need not keep an empty string non-null; the reader must.
    const QString text = value.toString();
    return text.isNull() ? QStringLiteral("") : text;
}

QString jsonText(const QJsonObject &object, const QString &key)
{
    return jsonText(object.value(key));
}

QString jsonLogText(const QJsonValue &value)
{
    // Undefined (a missing key) and JSON null both log as "(null)".
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("(null)");
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    // Numbers and booleans go through QVariant, so true logs as "true" and 2 logs as "2".
    return value.toVariant().toString();
}
