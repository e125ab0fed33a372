// The remembered personal user id as the login form shows it, and the id the login sends back.
#include "FuzzSupport.h"

#include "model/GrgnUserIdMask.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString id = fuzz::text(data, size);
    const QString shown = GrgnUserIdMask::masked(id);
    const qsizetype kept = qMin<qsizetype>(id.size(), 4);
    const qsizetype maskEnd = kept + GrgnUserIdMask::kMask.size();
    LQ_FUZZ_CHECK(shown.left(kept) == id.left(kept));
    LQ_FUZZ_CHECK(shown.mid(kept, GrgnUserIdMask::kMask.size()) == GrgnUserIdMask::kMask);
    // Nothing between the first four characters and the end of the mask is revealed; a long
    // id keeps its tail.
    LQ_FUZZ_CHECK(shown.size() == qMax(id.size(), maskEnd));
    LQ_FUZZ_CHECK(shown.mid(maskEnd) == id.mid(maskEnd));
    LQ_FUZZ_CHECK(GrgnUserIdMask::resolve(shown, id) == id);
    const QString typed = GrgnUserIdMask::resolve(id, QStringLiteral("remembered"));
    LQ_FUZZ_CHECK(typed == (id.contains(GrgnUserIdMask::kMask) ? QStringLiteral("remembered") : id));
    return 0;
}
