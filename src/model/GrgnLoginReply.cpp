/*
 * Reads a personal login reply into LoginInfo. fill reads row 0 of lists 0 and 1 with no checks of
 * its own, and isComplete is the check that both exist.
 */
#include "model/GrgnLoginReply.h"

#include "service/Constants.h"

namespace GrgnLoginReply {

bool isComplete(const ReplyDetail &detail)
{
    return detail.listCount() >= 2 && detail.listAt(0).hasRows() && detail.listAt(1).hasRows();
}

void fill(LoginInfo &info, const ReplyDetail &detail)
{
    info.dltxid = QString();
    info.my = QString();
    info.nameArray = QStringList();
    info.valueArray = QStringList();

    const ReplyList first = detail.listAt(0);
    const ReplyRow r0 = first.row(0);
    const ReplyRow r1 = detail.listAt(1).row(0);
    for (const QString &key : first.fieldKeys()) {
        const QString label = first.label(key);
        // Fields without a label are left out of both arrays, so nameArray and valueArray stay the
        // same length.
        if (label.isNull())
            continue;
        const QString value = r0.value(key);
        info.nameArray->append(label);
        info.valueArray->append(value.isNull() ? QStringLiteral("") : value);
        if (key == QLatin1String("XM"))
            info.xm = value;
    }
    info.dltxid = r1.value(kDltxidKey);
    info.my = r1.value(kMyKey);
    info.grsbh = r0.value(kGrsbhKey);
    info.sfzh = r0.value(kSfzhKey);
}

} // namespace GrgnLoginReply
