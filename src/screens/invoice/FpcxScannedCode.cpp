/*
 * Classifies the first symbol in a ZBar reader result as a QR code, a bar code split into its two
 * parts, or unreadable.
 */
#include "screens/invoice/FpcxScannedCode.h"

#include "platform/scan/ZBarSymbol.h"
#include "service/Constants.h"

namespace {
constexpr int kBarCodeLength = 20;
constexpr int kFpdmLength = 12;
constexpr int kFphmLength = 8;
} // namespace

FpcxScannedCode FpcxScannedCode::fromReaderInfo(const QVariantMap &info)
{
    const auto symbols = info.value(platform::ZBarReaderControllerResults).value<platform::ZBarSymbolSet>();
    const platform::ZBarSymbol symbol = symbols.isEmpty() ? platform::ZBarSymbol() : symbols.first();

    FpcxScannedCode code;
    // The QR test comes first and takes any text; otherwise a 20-character text such as
    // "01234567890123456789" gives fpdm "012345678901" and fphm "23456789", and any other length,
    // including the empty text of a missing symbol, stays Unreadable.
    if (symbol.type == int(platform::ZBarSymbolType::QrCode)) {
        code.kind = Kind::QrCode;
        code.ewm = symbol.data;
    } else if (symbol.data.size() == kBarCodeLength && !symbol.data.contains(kParamSeparator)) {
        // Its two parts are sent in a joined list: one holding the separator is no invoice's code.
        code.kind = Kind::BarCode;
        code.fpdm = symbol.data.left(kFpdmLength);
        code.fphm = symbol.data.mid(kFpdmLength, kFphmLength);
    }
    return code;
}
