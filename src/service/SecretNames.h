#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

// How the log maskers read keys and plain JSON characters, shared by the tree walk and the
// text scanner so that both hide the same names.
namespace SecretMask {

enum class NameKind { Plain, Secret, IdNumber };

// What a key names: a secret, an identity-card or taxpayer number, or neither (case does not
// matter).
NameKind kindOfName(QStringView name);

// Whether the text reads as JSON as the reply parser reads it: one object or array, with the
// parser's white space, escapes, numbers and nesting limit.
bool isJsonText(const QString &text);

inline bool isSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace SecretMask
