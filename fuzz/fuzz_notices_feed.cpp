// The notices feed: tags count up from 1001 in feed order.
#include "FuzzSupport.h"

#include "model/JsonConfigObject.h"
#include "service/HttpUtils.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HttpUtils().connUrlForIosNoticeData(fuzz::text(data, size));
    const auto &notices = gJsonConfig().noticeArray;
    LQ_FUZZ_CHECK(notices.has_value());
    int tag = 1001;
    for (const auto &notice : *notices)
        LQ_FUZZ_CHECK(notice && notice->tag == tag++);
    return 0;
}
