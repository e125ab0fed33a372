#pragma once

#include <QString>

class QTemporaryDir;

// Bar-code and QR-code pictures drawn by zint at test time.
namespace ZintPicture {

constexpr int kCode128 = 20;
constexpr int kInterleaved2of5 = 3;
constexpr int kQrCode = 58;

// Writes a PNG of the data in the given zint symbology into dir; empty on failure.
QString make(const QTemporaryDir &dir, int symbology, const QString &data);
// A blank white picture with no symbol.
QString blank(const QTemporaryDir &dir);

} // namespace ZintPicture
