/*
 * Masks the remembered personal-login user id for display and decides which id a login sends.
 */
#include "model/GrgnUserIdMask.h"

#include "service/Constants.h"

namespace GrgnUserIdMask {

QString masked(const QString &userId)
{
    return SecretMask::maskedIdNumber(userId);
}

bool isSendable(const QString &userId)
{
    return !userId.contains(kParamSeparator);
}

QString resolve(const QString &typed, const QString &remembered)
{
    const QString userId = typed.contains(kMask) ? remembered : typed;
    // The separator check runs after the choice, so a remembered id that holds it is refused as
    // well.
    return isSendable(userId) ? userId : QString();
}

} // namespace GrgnUserIdMask
