#pragma once

#include "model/LoginInfo.h"
#include "model/ReplyReaders.h"

// Reads a personal login reply into the run's login record.
namespace GrgnLoginReply {

// Whether the reply names two lists and each has a row: without them there is no login to
// hold (no identifier, no taxpayer number).
bool isComplete(const ReplyDetail &detail);

// Empties the record's row lists and dltxid/my, then fills them (and xm, grsbh, sfzh) from
// the first row of the first two lists. Rows come from labelled field keys of the first
// list only; a missing value is the empty text.
void fill(LoginInfo &info, const ReplyDetail &detail);

} // namespace GrgnLoginReply
