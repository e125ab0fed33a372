/*
 * Wraps a ZBar image scanner behind a private struct, so zbar.h stays out of the header. Settings
 * pass straight to ZBar's per-symbology configuration. scanImage converts any QImage to tightly
 * packed 8-bit grey, scans it and returns each decoded symbol's type and text.
 */
#include "platform/scan/ZBarImageScanner.h"

#include <QImage>

#include <zbar.h>

#include <cstring>
#include <vector>

namespace platform {

struct ZBarImageScanner::Private {
    zbar::ImageScanner scanner;
};

ZBarImageScanner::ZBarImageScanner()
    : d(std::make_unique<Private>())
{
}

ZBarImageScanner::~ZBarImageScanner() = default;

bool ZBarImageScanner::setSymbologyConfig(ZBarSymbolType symbology, ZBarConfig config, int value)
{
    // ZBar returns 0 on success; anything else becomes false.
    return d->scanner.set_config(static_cast<zbar::zbar_symbol_type_t>(symbology),
                                 static_cast<zbar::zbar_config_t>(config), value) == 0;
}

int ZBarImageScanner::symbologyConfig(ZBarSymbolType symbology, ZBarConfig config) const
{
    int value = 0;
    if (d->scanner.get_config(static_cast<zbar::zbar_symbol_type_t>(symbology),
                              static_cast<zbar::zbar_config_t>(config), value) != 0)
        return -1;
    return value;
}

ZBarSymbolSet ZBarImageScanner::scanImage(const QImage &image)
{
    ZBarSymbolSet symbols;
    // A null image returns an empty set without touching ZBar.
    if (image.isNull())
        return symbols;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const auto width = unsigned(grey.width());
    const auto height = unsigned(grey.height());
    // Y800 wants tightly packed rows; QImage pads each line to 32 bits.
    std::vector<unsigned char> y800(std::size_t(width) * height);
    for (unsigned row = 0; row < height; ++row)
        std::memcpy(y800.data() + std::size_t(row) * width, grey.constScanLine(int(row)), width);

    // Declared after the buffer so it goes first; ZBar's C++ image never frees borrowed data.
    zbar::Image zimage(width, height, "Y800", y800.data(), y800.size());
    // scan returns the number of symbols found, so 0 or an error result leaves the set empty.
    if (d->scanner.scan(zimage) > 0) {
        for (auto it = zimage.symbol_begin(); it != zimage.symbol_end(); ++it) {
            ZBarSymbol symbol;
            symbol.type = int(it->get_type());
            // The symbol's bytes are read as UTF-8.
            symbol.data = QString::fromStdString(it->get_data());
            symbols.append(symbol);
        }
    }
    return symbols;
}

} // namespace platform
