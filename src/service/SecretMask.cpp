#include "service/SecretMask.h"

#include "service/Constants.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace SecretMask {

bool isSecretName(const QString &name)
{
    const QString lower = name.toLower();
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("pwd"))
        || lower.contains(QLatin1String("mima")) || lower == QLatin1String("dltxid")
        || lower == QLatin1String("yzm") || lower == QLatin1String("my");
}

PmpRequestMessage maskedRequest(const PmpRequestMessage &request)
{
    const QStringList names = request.params().split(kParamSeparator);
    QStringList values = request.values().split(kParamSeparator);
    for (qsizetype i = 0; i < values.size() && i < names.size(); ++i) {
        if (isSecretName(names.at(i)))
            values[i] = kMask;
    }
    return PmpRequestMessage::builder().setFuncId(request.funcId()).setParams(request.params())
        .setValues(values.join(kParamSeparator)).buildPartial();
}

QJsonValue maskedJson(const QJsonValue &value)
{
    if (value.isArray()) {
        QJsonArray result;
        const QJsonArray array = value.toArray();
        for (const QJsonValue &item : array)
            result.append(maskedJson(item));
        return result;
    }
    if (!value.isObject())
        return value;
    QJsonObject result;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        result.insert(it.key(), isSecretName(it.key()) ? QJsonValue(kMask) : maskedJson(it.value()));
    return result;
}

} // namespace SecretMask
