#include "service/SecretMask.h"

#include "service/SecretNames.h"

#include <algorithm>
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

// Masks a JSON text without building its tree: one pass that keeps its place through
// strings, arrays and objects. A member's key is compared as it reads; a secret's value is
// replaced whole, whatever its kind or wherever the text ends; an id number's string or number
// is masked as loggedValue masks it and its object or array looked into. Where the text stops
// being JSON, members are searched for from the left: any quote may open a key.
class JsonTextMasker
{
public:
    explicit JsonTextMasker(const QString &text) : _source(text), _text(text) {}

    QString masked()
    {
        search(readValue(0));
        if (_result.isNull())
            return _source;
        _result += _text.sliced(_done);
        return _result;
    }

private:
    qsizetype size() const { return _text.size(); }

    qsizetype skipSpaces(qsizetype at) const
    {
        while (at < size() && isSpace(_text.at(at)))
            ++at;
        return at;
    }

    // After the closing quote of the string that opens at `at`; -1 when it does not close.
    qsizetype stringEnd(qsizetype at) const
    {
        const char16_t *const text = _text.utf16();
        for (qsizetype i = at + 1; i < size(); i += 2) {
            // The plain run first, in a loop of its own: it is most of every string.
            while (i < size() && text[i] != u'"' && text[i] != u'\\')
                ++i;
            if (i >= size())
                return -1;
            if (text[i] == u'"')
                return i + 1;
        }
        return -1;
    }

    // After a bare number, literal or other unquoted word.
    qsizetype wordEnd(qsizetype at) const
    {
        while (at < size()) {
            const QChar c = _text.at(at);
            if (isSpace(c) || c == u',' || c == u':' || c == u'{' || c == u'}' || c == u'[' || c == u']' || c == u'"')
                break;
            ++at;
        }
        return at;
    }

    // After the whole value at `at`, brackets inside strings aside; the end of the text when
    // the value is cut off there.
    qsizetype wholeValueEnd(qsizetype at) const
    {
        const QChar first = _text.at(at);
        if (first == u'"') {
            const qsizetype end = stringEnd(at);
            return end < 0 ? size() : end;
        }
        if (first != u'{' && first != u'[')
            return wordEnd(at);
        int depth = 0;
        for (qsizetype i = at; i < size(); ++i) {
            const QChar c = _text.at(i);
            if (c == u'"') {
                const qsizetype end = stringEnd(i);
                if (end < 0)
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

    // Masks the value at `at` when the key between `keyFrom` and `keyTo` asks for it and returns
    // the end of that value; -1 when the value is read as any other.
    qsizetype maskedMemberValue(qsizetype keyFrom, qsizetype keyTo, qsizetype at)
    {
        const QStringView key = _text.sliced(keyFrom, keyTo - keyFrom);
        const NameKind kind = kindOfName(key.contains(u'\\') ? QStringView(unescaped(key)) : key);
        if (kind == NameKind::Plain || at >= size())
            return -1;
        const QChar first = _text.at(at);
        if (kind == NameKind::Secret) {
            const qsizetype end = wholeValueEnd(at);
            if (end == at)
                return -1;
            replace(at, end, kMask);
            return end;
        }
        if (first == u'{' || first == u'[')
            return -1;
        if (first == u'"') {
            const qsizetype closed = stringEnd(at);
            const qsizetype end = closed < 0 ? size() : closed;
            const QStringView raw = _text.sliced(at + 1, end - (closed < 0 ? 0 : 1) - (at + 1));
            const QString value = raw.contains(u'\\') ? unescaped(raw) : raw.toString();
            // Escaped again: the mask may part a surrogate pair.
            if (std::any_of(value.cbegin(), value.cend(), isDigit))
                replace(at, end, escaped(maskedIdNumber(value)));
            return end;
        }
        const qsizetype end = wordEnd(at);
        if (end == at)
            return -1;
        const QStringView word = _text.sliced(at, end - at);
        if (std::any_of(word.cbegin(), word.cend(), isDigit))
            replace(at, end, maskedIdNumber(word.toString()));
        return end;
    }

    // Reads the value at `at` and all it holds, masking on the way; returns where the value
    // ends, or where the text stops being JSON.
    qsizetype readValue(qsizetype at)
    {
        enum class Expect { Value, ValueOrEnd, Key, KeyOrEnd, CommaOrEnd };
        std::vector<char16_t> &open = _open;
        open.clear();
        Expect expect = Expect::Value;
        for (;;) {
            at = skipSpaces(at);
            if (at >= size())
                return at;
            const QChar c = _text.at(at);
            if ((expect == Expect::ValueOrEnd && c == u']') || (expect == Expect::KeyOrEnd && c == u'}')) {
                open.pop_back();
                ++at;
            } else if (expect == Expect::CommaOrEnd) {
                if (c == u',') {
                    expect = open.back() == u'{' ? Expect::Key : Expect::Value;
                    ++at;
                    continue;
                }
                if (c != (open.back() == u'{' ? u'}' : u']'))
                    return at;
                open.pop_back();
                ++at;
            } else if (expect == Expect::Key || expect == Expect::KeyOrEnd) {
                if (c != u'"')
                    return at;
                const qsizetype keyEnd = stringEnd(at);
                if (keyEnd < 0)
                    return size();
                const qsizetype colon = skipSpaces(keyEnd);
                if (colon >= size() || _text.at(colon) != u':')
                    return colon;
                const qsizetype valueAt = skipSpaces(colon + 1);
                const qsizetype end = maskedMemberValue(at + 1, keyEnd - 1, valueAt);
                if (end < 0) {
                    at = valueAt;
                    expect = Expect::Value;
                    continue;
                }
                at = end;
            } else if (c == u'{' || c == u'[') {
                open.push_back(c.unicode());
                expect = c == u'{' ? Expect::KeyOrEnd : Expect::ValueOrEnd;
                ++at;
                continue;
            } else if (c == u'"') {
                const qsizetype end = stringEnd(at);
                if (end < 0)
                    return size();
                at = end;
            } else {
                const qsizetype end = wordEnd(at);
                if (end == at)
                    return at;
                at = end;
            }
            // A value was read whole.
            if (open.empty())
                return at;
            expect = Expect::CommaOrEnd;
        }
    }

    // Where the text is not JSON: a quote that opens a string followed by a colon opens a
    // member, whose value is read as JSON, and so is every object or array met.
    void search(qsizetype at)
    {
        while (at < size()) {
            const QChar c = _text.at(at);
            if (c == u'{' || c == u'[') {
                at = readValue(at);
                continue;
            }
            if (c != u'"') {
                ++at;
                continue;
            }
            // Every later quote lies inside an unclosed string as well: no member follows.
            const qsizetype keyEnd = stringEnd(at);
            if (keyEnd < 0)
                return;
            const qsizetype colon = skipSpaces(keyEnd);
            if (colon >= size() || _text.at(colon) != u':') {
                at = keyEnd - 1; // the closing quote may open the next string
                continue;
            }
            const qsizetype valueAt = skipSpaces(colon + 1);
            const qsizetype end = maskedMemberValue(at + 1, keyEnd - 1, valueAt);
            at = end >= 0 ? end : readValue(valueAt);
        }
    }

    const QString &_source;
    const QStringView _text;
    QString _result;
    qsizetype _done = 0;
    std::vector<char16_t> _open; // the objects and arrays readValue is inside of
};

} // namespace

QString maskedJsonText(const QString &text)
{
    return JsonTextMasker(text).masked();
}

} // namespace SecretMask
