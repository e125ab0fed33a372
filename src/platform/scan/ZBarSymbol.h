#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace platform {

// Symbologies and settings by ZBar's own numbers, so callers need not include zbar.h.
enum class ZBarSymbolType : int {
    None = 0,
    Ean8 = 8,
    Upce = 9,
    Isbn10 = 10,
    Upca = 12,
    Ean13 = 13,
    Isbn13 = 14,
    I25 = 25,
    Databar = 34,
    Code39 = 39,
    Pdf417 = 57,
    QrCode = 64,
    Code93 = 93,
    Code128 = 128,
};

enum class ZBarConfig : int {
    Enable = 0,
    AddCheck = 1,
    EmitCheck = 2,
    Ascii = 3,
    MinLength = 0x20,
    MaxLength = 0x21,
};

// One decoded symbol: ZBar's type number and the decoded text.
struct ZBarSymbol {
    int type = 0;
    QString data;
};

using ZBarSymbolSet = QList<ZBarSymbol>;

// Key of the decoded symbols (a ZBarSymbolSet) in the reader's result information.
inline const QString ZBarReaderControllerResults = QStringLiteral("ZBarReaderControllerResults");

} // namespace platform

Q_DECLARE_METATYPE(platform::ZBarSymbol)
Q_DECLARE_METATYPE(platform::ZBarSymbolSet)
