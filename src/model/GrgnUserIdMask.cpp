#include "model/GrgnUserIdMask.h"

#include "service/SecretMask.h"

namespace GrgnUserIdMask {

const QString kMask = QStringLiteral("**********");
const QString kUserIdKey = QStringLiteral("GR_USER_ID");

QString masked(const QString &userId)
{
    // The log masks such numbers the same way.
    return SecretMask::maskedIdNumber(userId);
}

QString resolve(const QString &typed, const QString &remembered)
{
    if (typed.contains(kMask))
        return remembered;
    return typed;
}

} // namespace GrgnUserIdMask
