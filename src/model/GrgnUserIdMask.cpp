#include "model/GrgnUserIdMask.h"

namespace GrgnUserIdMask {

QString masked(const QString &userId)
{
    constexpr qsizetype kStart = 4;
    if (userId.size() < kStart + kMask.size())
        return userId.left(kStart) + kMask;
    QString shown = userId;
    shown.replace(kStart, kMask.size(), kMask);
    return shown;
}

QString resolve(const QString &typed, const QString &remembered)
{
    if (typed.contains(kMask))
        return remembered;
    return typed;
}

} // namespace GrgnUserIdMask
