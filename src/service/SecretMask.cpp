#include "service/SecretMask.h"

#include "service/Constants.h"
#include "service/SecretNames.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace SecretMask {

namespace {

// In UTF-16, as the keys they are compared with are: every key of a reply is checked.
const std::array kSecretParts{QStringView(u"password"), QStringView(u"pwd"), QStringView(u"mima")};
const std::array kSecretNames{QStringView(u"dltxid"), QStringView(u"my"),   QStringView(u"yzm"),
                              QStringView(u"jym"),    QStringView(u"dlmm"), QStringView(u"xmm")};
const std::array kIdNumberNames{QStringView(u"sfzh"), QStringView(u"zjhm"), QStringView(u"grzjhm"),
                                QStringView(u"grsbh"), QStringView(u"user")};

// The checks on a name already in lower case.
bool isSecretLowerName(QStringView lower)
{
    return std::any_of(kSecretParts.cbegin(), kSecretParts.cend(),
                       [&](QStringView part) { return lower.contains(part); })
        || std::find(kSecretNames.cbegin(), kSecretNames.cend(), lower) != kSecretNames.cend();
}

bool isIdNumberLowerName(QStringView lower)
{
    return std::find(kIdNumberNames.cbegin(), kIdNumberNames.cend(), lower) != kIdNumberNames.cend();
}

NameKind kindOfLowerName(QStringView lower)
{
    if (isSecretLowerName(lower))
        return NameKind::Secret;
    return isIdNumberLowerName(lower) ? NameKind::IdNumber : NameKind::Plain;
}

} // namespace

// A whole reply is scanned, so the short ASCII keys of replies are lowered on the stack.
NameKind kindOfName(QStringView name)
{
    std::array<char16_t, 32> buffer;
    if (name.size() > qsizetype(buffer.size()))
        return kindOfLowerName(name.toString().toLower());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80)
            return kindOfLowerName(name.toString().toLower());
        buffer[size_t(i)] = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
    }
    return kindOfLowerName(QStringView(buffer.data(), name.size()));
}

bool isSecretName(const QString &name)
{
    return isSecretLowerName(name.toLower());
}

bool isIdNumberName(const QString &name)
{
    return isIdNumberLowerName(name.toLower());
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
    if (isIdNumberName(name) && std::any_of(value.cbegin(), value.cend(), isDigit))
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

namespace {

std::optional<QJsonValue> maskedIfNeeded(const QJsonValue &value);

// A value under an id-number name: its string or number as loggedValue writes it, a list item by
// item (the lists in it alike), an object by its own names.
std::optional<QJsonValue> maskedIdNumbers(const QString &key, const QJsonValue &value)
{
    if (value.isString())
        return loggedValue(key, value.toString());
    if (value.isDouble())
        return loggedValue(key, QString::number(value.toDouble(), 'g', 20));
    if (!value.isArray())
        return maskedIfNeeded(value);
    const QJsonArray array = value.toArray();
    std::optional<QJsonArray> result;
    for (qsizetype i = 0; i < array.size(); ++i) {
        if (std::optional<QJsonValue> item = maskedIdNumbers(key, array.at(i))) {
            if (!result)
                result = array;
            result->replace(i, *item);
        }
    }
    return result ? std::optional<QJsonValue>(*result) : std::nullopt;
}

// The masked value, or nothing when no member under it needs masking: a long reply with no
// secrets in its rows is shared whole, not copied row by row.
std::optional<QJsonValue> maskedIfNeeded(const QJsonValue &value)
{
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        std::optional<QJsonArray> result;
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (std::optional<QJsonValue> item = maskedIfNeeded(array.at(i))) {
                if (!result)
                    result = array;
                result->replace(i, *item);
            }
        }
        return result ? std::optional<QJsonValue>(*result) : std::nullopt;
    }
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    std::optional<QJsonObject> result;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        const QJsonValue item = it.value();
        std::optional<QJsonValue> masked;
        const NameKind kind = kindOfName(key);
        if (kind == NameKind::Plain)
            masked = maskedIfNeeded(item);
        else if (kind == NameKind::Secret)
            masked = kMask;
        else
            masked = maskedIdNumbers(key, item);
        if (masked) {
            if (!result)
                result = object;
            result->insert(key, *masked);
        }
    }
    return result ? std::optional<QJsonValue>(*result) : std::nullopt;
}

} // namespace

QJsonValue maskedJson(const QJsonValue &value)
{
    return maskedIfNeeded(value).value_or(value);
}

} // namespace SecretMask
