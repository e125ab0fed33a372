// The tax-office feed and the two-level tree built from it.
#include "FuzzSupport.h"

#include "model/Json2PojoUtil.h"
#include "model/JsonConfigObject.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    gJsonConfig().taxLoc = fuzz::text(data, size);
    Json2PojoUtil::resetForTesting();
    Json2PojoUtil::taxlocationJson2Dic();
    Json2PojoUtil::taxlocationJson2Dic();
    const auto headers = Json2PojoUtil::taxLocHeaderTitleMutableArray();
    LQ_FUZZ_CHECK(headers);
    for (const TaxLocationPtr &office : *headers) {
        LQ_FUZZ_CHECK(office && office->childArray);
        // Built twice, still one copy at most for an office without sub-offices.
        LQ_FUZZ_CHECK(!office->childArray->isEmpty());
        for (const TaxLocationPtr &child : *office->childArray)
            LQ_FUZZ_CHECK(child);
        if (!office->index.isNull())
            (void)Json2PojoUtil::taxLocationForIndex(office->index);
    }
    (void)Json2PojoUtil::taxLocationForIndex(QString());
    return 0;
}
