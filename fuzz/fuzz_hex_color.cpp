// Hex colours: any text gives an opaque colour or the clear one.
#include "FuzzSupport.h"

#include "model/ColorUtils.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QColor color = colorWithHexString(fuzz::text(data, size));
    LQ_FUZZ_CHECK(color.isValid());
    LQ_FUZZ_CHECK(color.alpha() == 255 || color.alpha() == 0);
    return 0;
}
