#include "model/GrgnUserIdMask.h"

namespace GrgnUserIdMask {

QString masked(const QString &userId)
{
    return SecretMask::maskedIdNumber(userId);
}

QString resolve(const QString &typed, const QString &remembered)
{
    if (typed.contains(kMask))
        return remembered;
    return typed;
}

} // namespace GrgnUserIdMask
