// The reply log line's masker (a scan of the text) against the masker that walks the parsed
// document. For a text that reads as JSON:
// - the masked text reads as JSON too, and holds at every place what the tree walk's masked
//   document holds there: the mask where the walk hid a secret's value, the text's own value
//   everywhere else. A secret "appears" when any piece of it is left at its place; the same
//   text elsewhere (a key, a label, a short value such as "1") is held by both and is no
//   finding. Keys repeated in one object read as their last value, for both.
// - the text cut anywhere inside a secret's value is logged as the text up to that value,
//   then the mask: a cut reply shows nothing of the value it was cut in.
// The scan reads as JSON exactly the texts the reply parser reads. For a text that is not JSON:
// - a member "<secret name>":<value> put anywhere in it shows nothing of its value, whatever the
//   value's kind and whether it is written inside a string (\"<name>\":\"<value>\");
// - no run of 15 digits or more is left.
// An input that opens with the byte 1 is a unit of a long text that repeats it (grownText): the
// shapes that cost the masker most. The same two rules hold for that text, the secret member put
// in it anywhere, after where the masker's reading budget ran out too.
#include "FuzzSupport.h"

#include "service/SecretMask.h"
#include "service/SecretNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

namespace {

// An id number written as a number: the walk prints the number anew, the scan keeps it as
// written; both show its first characters before the mask and the rest after it.
bool isMaskedNumberText(const QString &text)
{
    const qsizetype mask = text.indexOf(SecretMask::kIdNumberMask);
    if (mask < 1 || mask > 4)
        return false;
    const QString shown = text.left(mask) + text.mid(mask + SecretMask::kIdNumberMask.size());
    return std::all_of(shown.cbegin(), shown.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E';
    });
}

// Whether the scan's value agrees with the walk's at a place under `name`; `original` is the
// value the text held there.
bool agrees(const QJsonValue &scanned, const QJsonValue &walked, const QJsonValue &original, const QString &name)
{
    if (walked.isObject()) {
        const QJsonObject a = scanned.toObject(), b = walked.toObject(), o = original.toObject();
        if (!scanned.isObject() || a.keys() != b.keys())
            return false;
        for (auto it = b.begin(); it != b.end(); ++it) {
            if (!agrees(a.value(it.key()), it.value(), o.value(it.key()), it.key()))
                return false;
        }
        return true;
    }
    if (walked.isArray()) {
        const QJsonArray a = scanned.toArray(), b = walked.toArray(), o = original.toArray();
        if (!scanned.isArray() || a.size() != b.size())
            return false;
        for (qsizetype i = 0; i < b.size(); ++i) {
            if (!agrees(a.at(i), b.at(i), o.at(i), name))
                return false;
        }
        return true;
    }
    if (scanned == walked)
        return true;
    return original.isDouble() && !SecretMask::isSecretName(name) && SecretMask::isIdNumberName(name)
        && scanned.isString() && isMaskedNumberText(scanned.toString());
}

// The document written out again, with where the value of each secret not inside another lies.
struct Written {
    QString text;
    QList<std::pair<qsizetype, qsizetype>> secrets;
};

void writeString(QString &text, const QString &value)
{
    text += u'"';
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\')
            text += u'\\';
        if (c < u' ')
            text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            text += c;
    }
    text += u'"';
}

void write(Written &written, const QJsonValue &value, bool inSecret)
{
    QString &text = written.text;
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        text += u'{';
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it != object.begin())
                text += u',';
            writeString(text, it.key());
            text += u':';
            const qsizetype from = text.size();
            const bool secret = !inSecret && SecretMask::isSecretName(it.key());
            write(written, it.value(), inSecret || secret);
            if (secret)
                written.secrets.append({from, text.size()});
        }
        text += u'}';
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        text += u'[';
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i > 0)
                text += u',';
            write(written, array.at(i), inSecret);
        }
        text += u']';
    } else if (value.isString()) {
        writeString(text, value.toString());
    } else if (value.isDouble()) {
        text += QString::number(value.toDouble(), 'g', 17);
    } else if (value.isBool()) {
        text += value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    } else {
        text += QStringLiteral("null");
    }
}

bool hasIdNumberRun(const QString &text)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = c >= u'0' && c <= u'9' ? run + 1 : 0;
        if (run >= 15)
            return true;
    }
    return false;
}

std::optional<QJsonValue> parsed(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
}

const QString kMarker = QStringLiteral("Zq9Marker");

// The text with a secret member put in it, its value holding kMarker; the input's bytes pick the
// name as written, the value's form and the place.
QString withSecretMember(const QString &text, const uint8_t *data, size_t size)
{
    static const std::array names{u"pwd", u"PASSWORD", u"GrPassWord", u"mima", u"登录mima",  u"DLTXID",   u"MY",
                                  u"yzm", u"Jym",      u"dlmm",       u"xmm",  u"\\u0070wd", u"y\\u007am"};
    static const std::array forms{u"\"%1\":\"%2\"",         u"\"%1\" :\t%2",          u"\"%1\":[\"%2\",1]",
                                  u"\"%1\":{\"v\":\"%2\"}", u"\\\"%1\\\":\\\"%2\\\"", u"\"%1\":\"%2"};
    size_t seed = 17;
    for (size_t i = 0; i < size; ++i)
        seed = seed * 131 + data[i];
    const QString name = QString::fromUtf16(names[seed % names.size()]);
    const QString member = QString::fromUtf16(forms[(seed / names.size()) % forms.size()]).arg(name, kMarker);
    const qsizetype at = qsizetype((seed / names.size() / forms.size()) % size_t(text.size() + 1));
    return text.left(at) + member + text.mid(at);
}

constexpr qsizetype kGrownLength = 1 << 14;

// The unit written again and again until the text is kGrownLength characters long. In its i-th
// copy the character U+0002 stands for a run of i backslashes and U+0003 for one of 2i + 1: strings
// written inside strings whose runs grow from copy to copy are closed by no later quote.
QString grownText(const QString &unit)
{
    QString text;
    if (unit.isEmpty())
        return text;
    text.reserve(kGrownLength + unit.size());
    for (int i = 0; text.size() < kGrownLength; ++i) {
        for (const QChar c : unit) {
            if (c == QChar(2))
                text += QString(i, u'\\');
            else if (c == QChar(3))
                text += QString(2 * i + 1, u'\\');
            else
                text += c;
        }
    }
    return text;
}

// A secret member put in the text, when that makes it no JSON, shows nothing of its value.
void checkInsertedMember(const QString &text, const uint8_t *data, size_t size)
{
    if (text.contains(kMarker))
        return;
    const QString inserted = withSecretMember(text, data, size);
    if (!parsed(inserted)) {
        const QString insertedLogged = SecretMask::maskedJsonText(inserted);
        LQ_FUZZ_CHECK(!insertedLogged.contains(kMarker));
        LQ_FUZZ_CHECK(!hasIdNumberRun(insertedLogged));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 0 && data[0] == 1) {
        const QString grown = grownText(fuzz::text(data + 1, size - 1));
        if (grown.isEmpty() || parsed(grown))
            return 0;
        LQ_FUZZ_CHECK(!hasIdNumberRun(SecretMask::maskedJsonText(grown)));
        checkInsertedMember(grown, data, size);
        return 0;
    }
    const QString text = fuzz::text(data, size);
    const QString logged = SecretMask::maskedJsonText(text);
    const std::optional<QJsonValue> parsedTop = parsed(text);
    LQ_FUZZ_CHECK(SecretMask::isJsonText(text) == parsedTop.has_value());

    checkInsertedMember(text, data, size);
    if (!parsedTop) {
        LQ_FUZZ_CHECK(!hasIdNumberRun(logged));
        return 0;
    }
    const QJsonValue top = *parsedTop;
    QJsonParseError error;
    const QJsonDocument loggedDoc = QJsonDocument::fromJson(logged.toUtf8(), &error);
    LQ_FUZZ_CHECK(error.error == QJsonParseError::NoError);
    const QJsonValue loggedTop = loggedDoc.isObject() ? QJsonValue(loggedDoc.object()) : QJsonValue(loggedDoc.array());
    LQ_FUZZ_CHECK(agrees(loggedTop, SecretMask::maskedJson(top), top, QString()));

    // A few cuts per input keep the runs quick.
    Written written;
    write(written, top, false);
    size_t seed = size;
    int cuts = 0;
    for (const auto &[from, to] : std::as_const(written.secrets)) {
        if (to - from < 2 || ++cuts > 8)
            continue;
        seed = seed * 31 + data[seed % size];
        const qsizetype cut = from + 1 + qsizetype(seed % size_t(to - from - 1));
        // What reads the cut value's own text may reach to the end of the shorter text as well,
        // and then ends in the same mask.
        const QString before = SecretMask::maskedJsonText(written.text.left(from));
        const QString cutLogged = SecretMask::maskedJsonText(written.text.left(cut));
        const QString mask = u'"' + SecretMask::kMask + u'"';
        LQ_FUZZ_CHECK(cutLogged.endsWith(mask) && before.startsWith(cutLogged.chopped(mask.size())));
    }
    return 0;
}
