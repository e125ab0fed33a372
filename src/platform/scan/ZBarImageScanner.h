#pragma once

#include "platform/scan/ZBarSymbol.h"

#include <memory>

class QImage;

namespace platform {

// ZBar's image scanner: symbology configuration and decoding of still pictures and frames.
class ZBarImageScanner
{
public:
    ZBarImageScanner();
    ~ZBarImageScanner();
    ZBarImageScanner(const ZBarImageScanner &) = delete;
    ZBarImageScanner &operator=(const ZBarImageScanner &) = delete;

    // Wraps zbar::ImageScanner::set_config; returns false when ZBar rejects the setting.
    bool setSymbologyConfig(ZBarSymbolType symbology, ZBarConfig config, int value);
    // The current value of a setting, or -1 when ZBar does not know it.
    int symbologyConfig(ZBarSymbolType symbology, ZBarConfig config) const;

    // Decodes every symbol found in the image (converted to 8-bit grey), in ZBar's order.
    ZBarSymbolSet scanImage(const QImage &image);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace platform
