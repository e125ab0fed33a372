#include "service/SecretMask.h"

#include "service/Constants.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace SecretMask {

namespace {

const std::array kSecretParts{QLatin1StringView("password"), QLatin1StringView("pwd"), QLatin1StringView("mima")};
const std::array kSecretNames{QLatin1StringView("dltxid"), QLatin1StringView("my"),   QLatin1StringView("yzm"),
                              QLatin1StringView("jym"),    QLatin1StringView("dlmm"), QLatin1StringView("xmm")};
const std::array kIdNumberNames{QLatin1StringView("sfzh"), QLatin1StringView("zjhm"), QLatin1StringView("grzjhm"),
                                QLatin1StringView("grsbh"), QLatin1StringView("user")};

// The checks on a name already in lower case.
bool isSecretLowerName(QStringView lower)
{
    return std::any_of(kSecretParts.cbegin(), kSecretParts.cend(), [&](QLatin1StringView part) { return lower.contains(part); })
        || std::find(kSecretNames.cbegin(), kSecretNames.cend(), lower) != kSecretNames.cend();
}

bool isIdNumberLowerName(QStringView lower)
{
    return std::find(kIdNumberNames.cbegin(), kIdNumberNames.cend(), lower) != kIdNumberNames.cend();
}

// isSecretName or isIdNumberName; a whole reply is scanned, so the short ASCII keys of
// replies are lowered on the stack.
bool isMaskedName(QStringView name)
{
    std::array<char16_t, 32> buffer;
    if (name.size() > qsizetype(buffer.size()))
        return isSecretName(name.toString()) || isIdNumberName(name.toString());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 0x80)
            return isSecretName(name.toString()) || isIdNumberName(name.toString());
        buffer[size_t(i)] = c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c;
    }
    const QStringView lower(buffer.data(), name.size());
    return isSecretLowerName(lower) || isIdNumberLowerName(lower);
}

// Where a member `"key" : value` whose key opens at a quote lies. The value is a string
// (escapes included) or a bare number; spaces are ASCII ones.
struct Member {
    qsizetype keyStart = 0;   // after the key's opening quote
    qsizetype keyEnd = 0;     // at its closing quote
    qsizetype valueStart = 0;
    qsizetype valueEnd = 0;   // after the value
};

bool isSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// After the closing quote of the string that opens at `at`; -1 when it does not close (a
// backslash before a line break escapes nothing).
qsizetype stringEnd(QStringView text, qsizetype at)
{
    for (qsizetype i = at + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            return i + 1;
        if (c == u'\\') {
            if (i + 1 >= text.size() || text.at(i + 1) == u'\n')
                return -1;
            ++i;
        }
    }
    return -1;
}

qsizetype numberEnd(QStringView text, qsizetype at)
{
    qsizetype i = at < text.size() && text.at(at) == u'-' ? at + 1 : at;
    if (i >= text.size() || !isDigit(text.at(i)))
        return -1;
    for (++i; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isDigit(c) && c != u'.' && c != u'e' && c != u'E' && c != u'+' && c != u'-')
            break;
    }
    return i;
}

qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && isSpace(text.at(at)))
        ++at;
    return at;
}

std::optional<Member> memberAt(QStringView text, qsizetype at)
{
    const qsizetype keyEnd = stringEnd(text, at);
    if (keyEnd < 0)
        return std::nullopt;
    const qsizetype colon = skipSpaces(text, keyEnd);
    if (colon >= text.size() || text.at(colon) != u':')
        return std::nullopt;
    const qsizetype value = skipSpaces(text, colon + 1);
    const qsizetype valueEnd = value < text.size() && text.at(value) == u'"' ? stringEnd(text, value) : numberEnd(text, value);
    if (valueEnd < 0)
        return std::nullopt;
    return Member{at + 1, keyEnd - 1, value, valueEnd};
}

} // namespace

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
        if (!isMaskedName(key))
            masked = maskedIfNeeded(item);
        else if (isSecretName(key))
            masked = kMask;
        else if (item.isString())
            masked = loggedValue(key, item.toString());
        else if (item.isDouble())
            masked = loggedValue(key, QString::number(item.toDouble(), 'g', 20));
        else
            masked = maskedIfNeeded(item);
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

QString maskedJsonText(const QString &text)
{
    // Members are found as a search from the left finds them: where no member starts, the
    // search goes on from the next quote, so text that is not quite JSON reads as it always did.
    const QStringView all(text);
    QString result;
    qsizetype done = 0;
    for (qsizetype at = all.indexOf(u'"'); at >= 0; at = all.indexOf(u'"', at)) {
        const std::optional<Member> member = memberAt(all, at);
        if (!member) {
            ++at;
            continue;
        }
        at = member->valueEnd;
        const QStringView key = all.sliced(member->keyStart, member->keyEnd - member->keyStart);
        if (!isMaskedName(key))
            continue;
        const bool quoted = all.at(member->valueStart) == u'"';
        const qsizetype from = member->valueStart + (quoted ? 1 : 0);
        const QString value = all.sliced(from, member->valueEnd - (quoted ? 1 : 0) - from).toString();
        if (result.isNull())
            result.reserve(text.size());
        // Appended piece by piece: += of a concatenation would grow the whole text again and again.
        result += all.sliced(done, member->valueStart - done);
        result += u'"';
        result += loggedValue(key.toString(), value);
        result += u'"';
        done = member->valueEnd;
    }
    if (result.isNull())
        return text;
    result += all.sliced(done);
    return result;
}

} // namespace SecretMask
