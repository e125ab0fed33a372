#include "service/SecretMask.h"

#include "service/Constants.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

namespace SecretMask {

bool isSecretName(const QString &name)
{
    static const QStringList exact{QStringLiteral("dltxid"), QStringLiteral("my"),   QStringLiteral("yzm"),
                                   QStringLiteral("jym"),    QStringLiteral("dlmm"), QStringLiteral("xmm")};
    const QString lower = name.toLower();
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("pwd"))
        || lower.contains(QLatin1String("mima")) || exact.contains(lower);
}

bool isIdNumberName(const QString &name)
{
    static const QStringList names{QStringLiteral("sfzh"), QStringLiteral("zjhm"), QStringLiteral("grzjhm"),
                                   QStringLiteral("grsbh"), QStringLiteral("user")};
    return names.contains(name.toLower());
}

QString maskedIdNumber(const QString &number)
{
    constexpr qsizetype kShown = 4;
    if (number.size() < kShown + kIdNumberMask.size())
        return number.left(kShown) + kIdNumberMask;
    QString shown = number;
    shown.replace(kShown, kIdNumberMask.size(), kIdNumberMask);
    return shown;
}

QString loggedValue(const QString &name, const QString &value)
{
    if (isSecretName(name))
        return kMask;
    if (isIdNumberName(name) && value.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return maskedIdNumber(value);
    return value;
}

PmpRequestMessage maskedRequest(const PmpRequestMessage &request)
{
    const QStringList names = request.params().split(kParamSeparator);
    QStringList values = request.values().split(kParamSeparator);
    for (qsizetype i = 0; i < values.size() && i < names.size(); ++i)
        values[i] = loggedValue(names.at(i), values.at(i));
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
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        const QJsonValue item = it.value();
        if (isSecretName(key))
            result.insert(key, kMask);
        else if (isIdNumberName(key) && item.isString())
            result.insert(key, loggedValue(key, item.toString()));
        else if (isIdNumberName(key) && item.isDouble())
            result.insert(key, loggedValue(key, QString::number(item.toDouble(), 'g', 20)));
        else
            result.insert(key, maskedJson(item));
    }
    return result;
}

QString maskedJsonText(const QString &text)
{
    // A key, then its value: a string (escapes included) or a bare number.
    static const QRegularExpression member(
        QStringLiteral(R"re("((?:[^"\\]|\\.)*)"(\s*:\s*)("(?:[^"\\]|\\.)*"|-?[0-9][0-9.eE+-]*))re"));
    QString result;
    qsizetype done = 0;
    for (auto it = member.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString key = match.captured(1);
        if (!isSecretName(key) && !isIdNumberName(key))
            continue;
        const QString raw = match.captured(3);
        const bool quoted = raw.startsWith(QLatin1Char('"'));
        const QString value = quoted ? raw.mid(1, raw.size() - 2) : raw;
        result += text.mid(done, match.capturedStart(3) - done);
        result += QLatin1Char('"') + loggedValue(key, value) + QLatin1Char('"');
        done = match.capturedEnd(3);
    }
    return result + text.mid(done);
}

} // namespace SecretMask
