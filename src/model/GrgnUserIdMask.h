#pragma once

#include "service/SecretMask.h"

#include <QString>

// The remembered user id of the personal login ("GR_USER_ID") as the login form shows it.
namespace GrgnUserIdMask {

// The same mask as the log's for such numbers.
inline const QString kMask = SecretMask::kIdNumberMask;
inline const QString kUserIdKey = QStringLiteral("GR_USER_ID");

// The id with its characters at positions 4 to 13 replaced by the mask. A shorter id shows
// at most its first four characters followed by the mask, so nothing past them is revealed
// and the untouched entry still resolves to the remembered id.
QString masked(const QString &userId);

// Whether the id can be sent: the login's ";"-joined lists have no escape, and an id
// remembered before the separator was refused may hold it.
bool isSendable(const QString &userId);

// What the login sends for the typed id: the remembered id when the typed text contains
// the mask anywhere, else the typed text; null when there is none or it is not sendable.
QString resolve(const QString &typed, const QString &remembered);

} // namespace GrgnUserIdMask
