// The page-to-app bridge: address grammar, app commands and percent-decoding.
#include "FuzzSupport.h"

#include "model/WebBridge.h"

// Runs once before any input, so the log is silenced for every fuzz run.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The whole input is the address; only when route classes it as an app command is its argument
    // parsed, otherwise the raw address is.
    const QString address = fuzz::text(data, size);
    const WebBridge::Action action = WebBridge::route(address);
    const QString outside = WebBridge::outsideAddress(action);
    LQ_FUZZ_CHECK(outside.isEmpty() || outside.startsWith(QLatin1String("http://")));
    const WebBridge::AppCommand command = WebBridge::parseAppCommand(
        action.route == WebBridge::Route::AppCommand ? action.argument : address);
    // Neither part of a parsed command may keep ';' or ':', the characters that split a command,
    // whatever the input.
    LQ_FUZZ_CHECK(!command.name.contains(QLatin1Char(';')) && !command.name.contains(QLatin1Char(':')));
    LQ_FUZZ_CHECK(!command.argument.contains(QLatin1Char(';')) && !command.argument.contains(QLatin1Char(':')));
    // Decoding may fail and give no value; when it succeeds on text with no '%', the result must
    // equal the address after a round trip through UTF-8.
    if (const std::optional<QString> decoded = WebBridge::percentDecoded(address)) {
        // Text without escapes decodes to itself.
        if (!address.contains(QLatin1Char('%')))
            LQ_FUZZ_CHECK(*decoded == QString::fromUtf8(address.toUtf8()));
    }
    return 0;
}
