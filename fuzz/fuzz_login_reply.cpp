// The personal login reply read into the run's login record.
#include "FuzzSupport.h"

#include "model/ReplyReaders.h"
#include "model/GrgnLoginReply.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const BusinessReply reply = BusinessReply::fromContent(fuzz::text(data, size));
    const ReplyDetail detail = reply.detail();
    LoginInfo info;
    info.dltxid = QStringLiteral("stale");
    (void)GrgnLoginReply::isComplete(detail);
    GrgnLoginReply::fill(info, detail);
    // Nothing of an earlier login stays behind.
    LQ_FUZZ_CHECK(info.dltxid == detail.listAt(1).row(0).value(QStringLiteral("DLTXID")));
    LQ_FUZZ_CHECK(info.nameArray && info.valueArray && info.nameArray->size() == info.valueArray->size());
    return 0;
}
