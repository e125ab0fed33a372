// Decoding of the service's messages: any bytes give a complete message or nothing, and a
// decoded message encodes back to one that decodes the same.
#include "FuzzSupport.h"

#include "service/PmpMessages.h"
#include "service/SecretMask.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    if (const auto response = PmpResponsesMessage::parseFromData(input)) {
        LQ_FUZZ_CHECK(response->isInitialized());
        (void)response->returnCode().size();
        (void)response->returnMsg().size();
        (void)response->businessContent().size();
        const auto again = PmpResponsesMessage::parseFromData(response->data());
        LQ_FUZZ_CHECK(again && *again == *response);
    }
    if (const auto request = PmpRequestMessage::parseFromData(input)) {
        LQ_FUZZ_CHECK(request->isInitialized());
        const PmpRequestMessage masked = SecretMask::maskedRequest(*request);
        LQ_FUZZ_CHECK(masked.funcId() == request->funcId() || masked.funcId().isNull());
        const auto again = PmpRequestMessage::parseFromData(request->data());
        LQ_FUZZ_CHECK(again && *again == *request);
    }
    return 0;
}
