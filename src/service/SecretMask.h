#pragma once

#include "service/PmpMessages.h"

#include <QJsonValue>
#include <QString>

// Masks secrets and personal numbers before they reach the system log: passwords and their
// digests, verification codes and the service's login identifiers are hidden whole;
// identity-card and taxpayer numbers (the login's typed id among them) keep their first four
// characters, as the login form shows a remembered id.
namespace SecretMask {

// What a secret value is written as, whatever its length.
inline const QString kMask = QStringLiteral("***");
// What hides the middle of an identity-card or taxpayer number.
inline const QString kIdNumberMask = QStringLiteral("**********");

// Whether a parameter, query or reply key names a secret (case does not matter): names
// holding "password", "pwd" or "mima", and the names the screens send or read secrets under:
// "dltxid" (login identifier), "my" (the personal login's key), "yzm" and "jym" (verification
// codes), "dlmm" and "xmm" (passwords).
bool isSecretName(const QString &name);

// Whether a parameter, query or reply key names an identity-card or taxpayer number (case
// does not matter): "sfzh", "zjhm", "grzjhm", "grsbh", and "user", the personal login's typed id.
bool isIdNumberName(const QString &name);

// The number with its characters at positions 4 to 13 replaced by kIdNumberMask; a shorter
// one shows its first four characters followed by it.
QString maskedIdNumber(const QString &number);

// The value as a log line may show it under that name: kMask for a secret, a masked number
// for an id-number name whose value holds a digit (a label such as "证件号码" stays), else the value.
QString loggedValue(const QString &name, const QString &value);

// The request with each value written as loggedValue gives it; names and values are paired
// by position after splitting both on ";".
PmpRequestMessage maskedRequest(const PmpRequestMessage &request);

// The JSON value with every value under a secret or id-number key, at any depth, written as
// loggedValue gives it; under an id-number key the items of a list (and of the lists in it) too.
QJsonValue maskedJson(const QJsonValue &value);

// A text as the log shows it. When it reads as JSON, as the reply parser reads it: the value of
// every secret key, whatever its kind, written as kMask, and the string or number of every
// id-number key, in a list too, as loggedValue gives it; keys compare as they read, escapes
// undone; everything else, spacing and key order included, stays as it was. Any other text may
// come from a broken or hostile server and is masked wherever a secret may stand: the value after
// every quoted secret name followed by ':', inside what looks like a string too and up to the end
// of the text when it does not close, written as kMask; the value after an id-number name masked
// as above; and every run of 15 digits or more (an identity-card number has 15 or 18) written
// with its first four digits, kIdNumberMask and at most four of its last. Reading such a text
// takes a few steps per character at most: where they run out, the rest of the text is written
// as kMask.
QString maskedJsonText(const QString &text);

} // namespace SecretMask
