#pragma once

#include "service/PmpMessages.h"

#include <QJsonValue>
#include <QString>

// Masks secrets before they reach the system log: passwords and their digests,
// verification codes and the service's login identifiers.
namespace SecretMask {

// What a secret value is written as, whatever its length.
inline const QString kMask = QStringLiteral("***");

// Whether a parameter or reply key names a secret (case does not matter):
// names holding "password", "pwd" or "mima", and the keys "dltxid", "yzm" and "my" (the personal login's key).
bool isSecretName(const QString &name);

// The request with the value of every secret parameter replaced by kMask; names and
// values are paired by position after splitting both on ";".
PmpRequestMessage maskedRequest(const PmpRequestMessage &request);

// The JSON value with every value under a secret key, at any depth, replaced by kMask.
QJsonValue maskedJson(const QJsonValue &value);

} // namespace SecretMask
