#include "model/JsonText.h"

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
