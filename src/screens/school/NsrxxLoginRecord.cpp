/*
 * Merges a school login into the held record: the form fields are copied first, then the reply
 * rows override dltxid and set xyxh.
 */
#include "screens/school/NsrxxLoginRecord.h"

namespace NsrxxLoginRecord {

void update(NsrxxLoginInfo &held, const NsrxxLoginInfo &form, const ReplyList &rows)
{
    held.userId = form.userId;
    held.dltxid = form.dltxid;
    held.accountType = form.accountType;
    held.password = form.password;
    for (const ReplyRow &row : rows.rows()) {
        // The form's dltxid is replaced whenever the reply has a row.
        held.dltxid = row.value(QStringLiteral("DLTXID"));
        held.xyxh = row.value(QStringLiteral("XYXH"));
    }
}

} // namespace NsrxxLoginRecord
