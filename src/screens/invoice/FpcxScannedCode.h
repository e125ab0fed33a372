#pragma once

#include <QString>
#include <QVariantMap>

// What the invoice screen makes of the reader's result: the first decoded symbol is a QR code
// (its whole text is the query), a 20-character bar code without ";" (12-character invoice
// code, then the 8-character number) or neither. A result without symbols counts as a symbol
// with no type and an empty text.
struct FpcxScannedCode {
    enum class Kind { QrCode, BarCode, Unreadable };

    Kind kind = Kind::Unreadable;
    QString ewm;    // QR text, exactly as read
    QString fpdm;   // bar code: characters 0 to 11
    QString fphm;   // bar code: characters 12 to 19

    static FpcxScannedCode fromReaderInfo(const QVariantMap &info);
};
