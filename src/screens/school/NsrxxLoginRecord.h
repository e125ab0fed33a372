#pragma once

#include "model/NsrxxLoginInfo.h"
#include "model/ReplyReaders.h"

// How an accepted school login lands in the run's record.
namespace NsrxxLoginRecord {

// The code of an accepted school login or registration.
inline const QString kAcceptedCode = QStringLiteral("NSRXX0000");

// Copies the form's userId, dltxid, accountType and password into the held record, then
// each "MSGLIST0" row's "DLTXID" and "XYXH" in list order: the last row wins, and a row
// that lacks a key leaves that field unset. xyxh keeps its former value when no row comes.
void update(NsrxxLoginInfo &held, const NsrxxLoginInfo &form, const ReplyList &rows);

} // namespace NsrxxLoginRecord
