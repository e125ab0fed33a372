// The remembered personal user id as the login form shows it, and the id the login sends back.
// The login's lists are joined with ";" and have no escape: an id holding it is never sent.
#include "FuzzSupport.h"

#include "model/GrgnUserIdMask.h"
#include "service/Constants.h"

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
    // The entry left as shown sends the remembered id, or nothing when that one cannot be sent.
    const QString sent = GrgnUserIdMask::resolve(shown, id);
    LQ_FUZZ_CHECK(GrgnUserIdMask::isSendable(id) ? sent == id : sent.isNull());
    // Typed text holding the mask anywhere stands for the remembered id; any other is sent as
    // typed, unless it holds the separator.
    const QString typed = GrgnUserIdMask::resolve(id, QStringLiteral("remembered"));
    if (id.contains(GrgnUserIdMask::kMask))
        LQ_FUZZ_CHECK(typed == QStringLiteral("remembered"));
    else if (id.contains(kParamSeparator))
        LQ_FUZZ_CHECK(typed.isNull());
    else
        LQ_FUZZ_CHECK(typed == id);
    return 0;
}
