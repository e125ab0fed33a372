// The invoice reply walk, along the node keys of the three invoice calls (the first byte
// picks them).
#include "FuzzSupport.h"

#include "model/FpcxReplyReader.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const QStringList plain{QStringLiteral("fpcxjg"), QStringLiteral("fpcxjgmx")};
    static const QStringList scanned{QStringLiteral("all"), QStringLiteral("fpcxjg"),
                                     QStringLiteral("fpcxjgmx")};
    const QStringList &keys = (data[0] & 1) ? scanned : plain;
    const FpcxReply reply = FpcxReplyReader::read(fuzz::bytes(data + 1, size - 1), keys,
                                                  QStringLiteral("#ff0000"));
    if (reply.stopped)
        LQ_FUZZ_CHECK(reply.lines.size() == 1);
    return 0;
}
