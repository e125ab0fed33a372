#include "service/SecretMask.h"

#include "service/SecretNames.h"

#include <QByteArray>

#include <algorithm>
#include <utility>
#include <vector>

namespace SecretMask {

namespace {

int hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The inside of a JSON string as it reads. An escape JSON does not know stands for the
// character after its backslash; one cut off at the end stands for nothing.
QString unescaped(QStringView raw)
{
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        QChar c = raw.at(i);
        if (c == u'\\') {
            if (++i >= raw.size())
                break;
            c = raw.at(i);
            switch (c.unicode()) {
            case u'b':
                c = u'\b';
                break;
            case u'f':
                c = u'\f';
                break;
            case u'n':
                c = u'\n';
                break;
            case u'r':
                c = u'\r';
                break;
            case u't':
                c = u'\t';
                break;
            case u'u': {
                char16_t code = 0;
                int digits = 0;
                for (; digits < 4 && i + 1 + digits < raw.size(); ++digits) {
                    const int digit = hexDigit(raw.at(i + 1 + digits));
                    if (digit < 0)
                        break;
                    code = char16_t(code * 16 + digit);
                }
                if (digits == 4) {
                    c = QChar(code);
                    i += 4;
                } else if (i + 1 + digits >= raw.size()) {
                    return text;
                }
                break;
            }
            default:
                break;
            }
        }
        text += c;
    }
    return text;
}

// The text as the inside of a JSON string; a surrogate half without its pair is escaped so
// that the log line still reads back as the text.
QString escaped(QStringView text)
{
    QString raw;
    raw.reserve(text.size() + 2);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool paired = (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            || (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
        if (c == u'"' || c == u'\\') {
            raw += u'\\';
            raw += c;
        } else if (c < u' ' || (c.isSurrogate() && !paired)) {
            raw += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            raw += c;
        }
    }
    return raw;
}

bool hasDigit(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), isDigit);
}

// The only white space the reply parser reads.
bool isJsonSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// Objects and arrays nested deeper than this the reply parser refuses.
constexpr size_t kDepthLimit = 1024;
// A list under an id-number name, among the open objects and arrays.
constexpr char16_t kIdList = u'I';

// Masks a text that reads as JSON as the reply parser reads it (one object or array, its escapes,
// numbers and nesting as that parser takes them), in one pass that builds no tree. A member's key is
// compared as it reads; a secret's value is replaced whole, whatever its kind; an id number's string
// or number is masked as loggedValue masks it, in a list under its name too, and its object looked
// into.
class JsonTextMasker
{
public:
    explicit JsonTextMasker(const QString &text) : _source(text), _text(text) {}

    // Reads the whole text, masking on the way; false when it is not JSON.
    bool read()
    {
        enum class Expect { Value, ValueOrEnd, Key, KeyOrEnd, CommaOrEnd };
        qsizetype at = size() > 0 && _text.at(0) == QChar(0xFEFF) ? 1 : 0; // a byte order mark is skipped
        at = skipJsonSpaces(at);
        if (at >= size() || (_text.at(at) != u'{' && _text.at(at) != u'['))
            return false;
        std::vector<char16_t> open;
        Expect expect = Expect::Value;
        NameKind member = NameKind::Plain; // what the name of the value read next asks for
        qsizetype secretFrom = -1;         // where the secret object or array being read began
        size_t secretDepth = 0;
        for (;;) {
            at = skipJsonSpaces(at);
            if (at >= size())
                return false;
            const QChar c = _text.at(at);
            if (expect == Expect::CommaOrEnd) {
                const bool inObject = open.back() == u'{';
                if (c == u',') {
                    expect = inObject ? Expect::Key : Expect::Value;
                    ++at;
                    continue;
                }
                if (c != (inObject ? u'}' : u']'))
                    return false;
            } else if ((expect == Expect::KeyOrEnd && c == u'}') || (expect == Expect::ValueOrEnd && c == u']')) {
                // an empty object or array; closed below
            } else if (expect == Expect::Key || expect == Expect::KeyOrEnd) {
                if (c != u'"')
                    return false;
                const qsizetype keyEnd = stringEnd(at);
                if (keyEnd < 0)
                    return false;
                const qsizetype colon = skipJsonSpaces(keyEnd);
                if (colon >= size() || _text.at(colon) != u':')
                    return false;
                member = secretFrom < 0 ? kindOfKey(at + 1, keyEnd - 1) : NameKind::Plain;
                at = colon + 1;
                expect = Expect::Value;
                continue;
            } else if (c == u'{' || c == u'[') {
                if (open.size() >= kDepthLimit)
                    return false;
                if (member == NameKind::Secret) {
                    secretFrom = at;
                    secretDepth = open.size();
                }
                const bool idList = c == u'[' && secretFrom < 0
                    && (member == NameKind::IdNumber || (!open.empty() && open.back() == kIdList));
                open.push_back(idList ? kIdList : c.unicode());
                expect = c == u'{' ? Expect::KeyOrEnd : Expect::ValueOrEnd;
                member = NameKind::Plain;
                ++at;
                continue;
            } else {
                const qsizetype end = c == u'"' ? stringEnd(at) : wordEnd(at);
                if (end < 0)
                    return false;
                if (member == NameKind::Secret)
                    replace(at, end, kMask);
                else if (secretFrom < 0 && (member == NameKind::IdNumber || open.back() == kIdList))
                    maskIdNumber(at, end);
                member = NameKind::Plain;
                at = end;
                expect = Expect::CommaOrEnd;
                continue;
            }
            // The object or array open last is closed.
            open.pop_back();
            ++at;
            if (secretFrom >= 0 && open.size() == secretDepth) {
                replace(secretFrom, at, kMask);
                secretFrom = -1;
            }
            if (open.empty())
                return skipJsonSpaces(at) == size();
            expect = Expect::CommaOrEnd;
        }
    }

    QString masked()
    {
        if (_result.isNull())
            return _source;
        _result += _text.sliced(_done);
        return _result;
    }

private:
    qsizetype size() const { return _text.size(); }

    qsizetype skipJsonSpaces(qsizetype at) const
    {
        while (at < size() && isJsonSpace(_text.at(at)))
            ++at;
        return at;
    }

    // After the closing quote of the string that opens at `at`; -1 when it does not close or holds
    // an escape the parser refuses: \u without four hex digits, or a backslash before a character
    // that is not ASCII (a lone surrogate half is written as '?', which passes).
    qsizetype stringEnd(qsizetype at) const
    {
        const char16_t *const text = _text.utf16();
        for (qsizetype i = at + 1; i < size(); ++i) {
            // The plain run first, in a loop of its own: it is most of every string.
            while (i < size() && text[i] != u'"' && text[i] != u'\\')
                ++i;
            if (i >= size())
                return -1;
            if (text[i] == u'"')
                return i + 1;
            if (++i >= size())
                return -1;
            const QChar escape = _text.at(i);
            if (escape == u'u') {
                if (i + 4 >= size())
                    return -1;
                for (qsizetype k = i + 1; k <= i + 4; ++k) {
                    if (hexDigit(_text.at(k)) < 0)
                        return -1;
                }
                i += 4;
            } else if (escape.unicode() >= 0x80 && !isLoneHalf(i)) {
                return -1;
            }
        }
        return -1;
    }

    bool isLoneHalf(qsizetype at) const
    {
        const QChar c = _text.at(at);
        if (c.isHighSurrogate())
            return at + 1 >= size() || !_text.at(at + 1).isLowSurrogate();
        return c.isLowSurrogate() && (at == 0 || !_text.at(at - 1).isHighSurrogate());
    }

    // After a literal or a number at `at`, read as the parser reads them; -1 when it refuses it.
    qsizetype wordEnd(qsizetype at) const
    {
        const QChar first = _text.at(at);
        if (first == u't' || first == u'f' || first == u'n') {
            const QStringView literal = first == u't' ? u"true" : first == u'f' ? u"false" : u"null";
            return _text.sliced(at).startsWith(literal) ? at + literal.size() : -1;
        }
        // The parser takes these characters, then asks whether they make a number.
        qsizetype i = at;
        if (i < size() && _text.at(i) == u'-')
            ++i;
        const qsizetype digitsFrom = i;
        if (i < size() && _text.at(i) == u'0')
            ++i;
        else
            i = digitsEnd(i);
        const qsizetype digits = i - digitsFrom;
        bool plain = true;
        if (i < size() && _text.at(i) == u'.') {
            i = digitsEnd(i + 1);
            plain = false;
        }
        if (i < size() && (_text.at(i) == u'e' || _text.at(i) == u'E')) {
            ++i;
            if (i < size() && (_text.at(i) == u'-' || _text.at(i) == u'+'))
                ++i;
            i = digitsEnd(i);
            plain = false;
        }
        if (i >= size())
            return -1;
        if (plain && digits > 0 && digits < 19)
            return i;
        const QByteArray number = _text.sliced(at, i - at).toLatin1();
        bool ok = false;
        number.toLongLong(&ok);
        if (!ok)
            number.toDouble(&ok);
        return ok ? i : -1;
    }

    qsizetype digitsEnd(qsizetype at) const
    {
        while (at < size() && isDigit(_text.at(at)))
            ++at;
        return at;
    }

    NameKind kindOfKey(qsizetype from, qsizetype to) const
    {
        const QStringView key = _text.sliced(from, to - from);
        return kindOfName(key.contains(u'\\') ? QStringView(unescaped(key)) : key);
    }

    // The string or number between `from` and `to` as loggedValue masks an id number.
    void maskIdNumber(qsizetype from, qsizetype to)
    {
        if (_text.at(from) != u'"') {
            const QStringView word = _text.sliced(from, to - from);
            if (hasDigit(word))
                replace(from, to, maskedIdNumber(word.toString()));
            return;
        }
        const QStringView raw = _text.sliced(from + 1, to - from - 2);
        const QString value = raw.contains(u'\\') ? unescaped(raw) : raw.toString();
        // Escaped again: the mask may part a surrogate pair.
        if (hasDigit(value))
            replace(from, to, escaped(maskedIdNumber(value)));
    }

    // The text from `from` to `to` logged as `with`.
    void replace(qsizetype from, qsizetype to, const QString &with)
    {
        if (_result.isNull())
            _result.reserve(size());
        // Appended piece by piece: += of a concatenation would grow the whole text again and again.
        _result += _text.sliced(_done, from - _done);
        _result += u'"';
        _result += with;
        _result += u'"';
        _done = to;
    }

    const QString &_source;
    const QStringView _text;
    QString _result;
    qsizetype _done = 0;
};

// Masks a text that is not JSON, where no reading of its quotes can be trusted: any quote may
// open or close a name. The value after every quoted secret name followed by ':' is hidden
// wherever it stands, inside what looks like a string too, and so is the string or number, or
// the list of them, after an id-number name. Every step of the reading counts against one budget
// for the text's size; when it is spent, the text from where the reading stood is hidden whole.
class LooseTextMasker
{
public:
    explicit LooseTextMasker(const QString &text) : _source(text), _text(text), _budget(5 * text.size() + 1024) {}

    QString masked()
    {
        // A name holding a secret before an escaped quote makes the name that goes on to the next
        // plain quote a secret one as well.
        bool secretSoFar = false;
        qsizetype quote = _text.indexOf(u'"');
        while (quote >= 0) {
            const qsizetype next = _text.indexOf(u'"', quote + 1);
            if (next < 0)
                break;
            if (!spend(next - quote)) {
                hideFrom(quote);
                break;
            }
            // Without the backslashes before the second quote, which write a name in a string.
            qsizetype nameEnd = next;
            while (nameEnd > quote + 1 && _text.at(nameEnd - 1) == u'\\')
                --nameEnd;
            const bool escapedQuote = (next - nameEnd) % 2 == 1;
            const QStringView raw = _text.sliced(quote + 1, nameEnd - quote - 1);
            NameKind kind = kindOfName(raw.contains(u'\\') ? QStringView(unescaped(raw)) : raw);
            secretSoFar = secretSoFar || kind == NameKind::Secret;
            if (!escapedQuote && secretSoFar)
                kind = NameKind::Secret;
            const qsizetype colon = skipSpaces(next + 1);
            if (kind != NameKind::Plain && colon < size() && _text.at(colon) == u':') {
                const qsizetype value = skipSpaces(colon + 1);
                maskValue(kind, value);
                if (spent()) {
                    hideFrom(value);
                    break;
                }
            }
            if (!escapedQuote)
                secretSoFar = false;
            quote = next;
        }
        return applied();
    }

private:
    struct Span {
        qsizetype from;
        qsizetype to;
        QStringView idNumber; // what an id number's string or number holds; null for a secret
    };

    qsizetype size() const { return _text.size(); }

    // Counts steps against the budget; false once it is spent.
    bool spend(qsizetype steps)
    {
        _budget -= steps;
        return !spent();
    }
    bool spent() const { return _budget < 0; }

    void hideFrom(qsizetype at) { _spans.push_back({at, size(), QStringView()}); }

    qsizetype skipSpaces(qsizetype at) const
    {
        while (at < size() && isSpace(_text.at(at)))
            ++at;
        return at;
    }

    // After the quote that closes the string opening at `at`: the next one not escaped; -1 when
    // there is none.
    qsizetype stringEnd(qsizetype at)
    {
        for (qsizetype i = at + 1; i < size(); ++i) {
            const QChar c = _text.at(i);
            if (c == u'"') {
                spend(i + 1 - at);
                return i + 1;
            }
            if (c == u'\\')
                ++i;
        }
        spend(size() - at);
        return -1;
    }

    // Where the string, the string written inside a string (\"...\") or the bare word at `at`
    // ends, and what it holds.
    std::pair<qsizetype, QStringView> scalarAt(qsizetype at)
    {
        qsizetype open = at;
        while (open < size() && _text.at(open) == u'\\')
            ++open;
        if (open == at && at < size() && _text.at(at) == u'"') {
            const qsizetype end = stringEnd(at);
            return end < 0 ? std::pair(size(), _text.sliced(at + 1))
                           : std::pair(end, _text.sliced(at + 1, end - at - 2));
        }
        if (open < size() && _text.at(open) == u'"') {
            // A string written inside a string, with k backslashes before its quotes, closes at the
            // next quote with no more than k before it.
            const qsizetype k = open - at;
            qsizetype run = 0; // the backslashes just read
            for (qsizetype i = open + 1; i < size(); ++i) {
                const QChar c = _text.at(i);
                if (c == u'"' && run <= k) {
                    spend(i + 1 - at);
                    return {i + 1, _text.sliced(open + 1, i - run - open - 1)};
                }
                run = c == u'\\' ? run + 1 : 0;
            }
            spend(size() - at);
            return {size(), _text.sliced(open + 1)};
        }
        qsizetype end = at;
        while (end < size()) {
            const QChar c = _text.at(end);
            if (isSpace(c) || c == u',' || c == u':' || c == u'{' || c == u'}' || c == u'[' || c == u']' || c == u'"')
                break;
            ++end;
        }
        spend(end - at + 1);
        return {end, _text.sliced(at, end - at)};
    }

    // After the object or array at `at`, brackets inside strings aside; the end of the text when
    // it does not close or when the budget is spent.
    qsizetype bracketEnd(qsizetype at)
    {
        int depth = 0;
        for (qsizetype i = at; i < size(); ++i) {
            if (!spend(1))
                return size();
            const QChar c = _text.at(i);
            if (c == u'"') {
                const qsizetype end = stringEnd(i);
                if (end < 0 || spent())
                    return size();
                i = end - 1;
            } else if (c == u'{' || c == u'[') {
                ++depth;
            } else if ((c == u'}' || c == u']') && --depth == 0) {
                return i + 1;
            }
        }
        return size();
    }

    void maskValue(NameKind kind, qsizetype at)
    {
        if (at >= size())
            return;
        const QChar first = _text.at(at);
        if (kind == NameKind::Secret) {
            const qsizetype end = first == u'{' || first == u'[' ? bracketEnd(at) : scalarAt(at).first;
            if (end > at)
                _spans.push_back({at, end, QStringView()});
        } else if (first == u'[') {
            maskIdList(at);
        } else if (first != u'{') {
            maskIdNumber(at);
        }
    }

    // The string or number at `at`; returns where it ends.
    qsizetype maskIdNumber(qsizetype at)
    {
        const auto [end, inside] = scalarAt(at);
        // Reading the value again to mask it takes steps as well.
        if (!spend(inside.size()))
            return size();
        // Masked when the text is written out, unless a span round it hides it whole.
        if (end > at && hasDigit(inside))
            _spans.push_back({at, end, inside});
        return end;
    }

    // The items of a list under an id-number name, and of the lists in it; an object in it is left
    // to its own names. Ends where the text stops reading as such a list, or the budget is spent.
    void maskIdList(qsizetype at)
    {
        int depth = 0;
        while (spend(1)) {
            const qsizetype from = at;
            at = skipSpaces(at);
            if (!spend(at - from) || at >= size())
                return;
            const QChar c = _text.at(at);
            if (c == u'[' || c == u']') {
                depth += c == u'[' ? 1 : -1;
                if (depth == 0)
                    return;
                ++at;
            } else if (c == u',') {
                ++at;
            } else if (c == u'{') {
                at = bracketEnd(at);
            } else {
                const qsizetype end = maskIdNumber(at);
                if (end == at)
                    return;
                at = end;
            }
        }
    }

    // The text with the spans replaced; spans that overlap are hidden whole.
    QString applied()
    {
        if (_spans.empty())
            return _source;
        std::sort(_spans.begin(), _spans.end(), [](const Span &a, const Span &b) { return a.from < b.from; });
        QString result;
        result.reserve(size());
        qsizetype done = 0;
        for (size_t i = 0; i < _spans.size();) {
            Span span = _spans[i];
            for (++i; i < _spans.size() && _spans[i].from < span.to; ++i) {
                span.to = std::max(span.to, _spans[i].to);
                span.idNumber = QStringView();
            }
            result += _text.sliced(done, span.from - done);
            result += u'"';
            if (span.idNumber.isNull()) {
                result += kMask;
            } else {
                const QStringView inside = span.idNumber;
                result += escaped(maskedIdNumber(inside.contains(u'\\') ? unescaped(inside) : inside.toString()));
            }
            result += u'"';
            done = span.to;
        }
        result += _text.sliced(done);
        return result;
    }

    const QString &_source;
    const QStringView _text;
    qsizetype _budget; // steps the reading may still take
    std::vector<Span> _spans;
};

// A run of this many digits or more is written like an identity-card number (15 or 18 digits).
constexpr qsizetype kIdNumberDigits = 15;

// Every run of digits as long as an id number shown as an id number is: its first four digits,
// the mask, and after it what loggedValue would show, four digits at most.
QString maskedDigitRuns(const QString &text)
{
    QString result;
    qsizetype done = 0;
    for (qsizetype at = 0; at < text.size();) {
        if (!isDigit(text.at(at))) {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < text.size() && isDigit(text.at(end)))
            ++end;
        if (end - at >= kIdNumberDigits) {
            if (result.isNull())
                result.reserve(text.size());
            const QStringView run = QStringView(text).sliced(at, end - at);
            result += QStringView(text).sliced(done, at - done);
            result += run.first(4);
            result += kIdNumberMask;
            result += run.last(std::min<qsizetype>(run.size() - 4 - kIdNumberMask.size(), 4));
            done = end;
        }
        at = end;
    }
    if (result.isNull())
        return text;
    result += QStringView(text).sliced(done);
    return result;
}

} // namespace

bool isJsonText(const QString &text)
{
    return JsonTextMasker(text).read();
}

QString maskedJsonText(const QString &text)
{
    JsonTextMasker json(text);
    if (json.read())
        return json.masked();
    return maskedDigitRuns(LooseTextMasker(text).masked());
}

} // namespace SecretMask
