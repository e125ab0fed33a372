#pragma once

#include <QStringList>
#include <QUrl>

#include <functional>

namespace platform {

// Opens an address in another application (browser, dialer, messaging app).
class UrlOpener
{
public:
    using Handler = std::function<bool(const QUrl &)>;

    // True when some application here handles the address's scheme.
    static bool canOpenURL(const QUrl &url);
    static bool openURL(const QUrl &url);

    // Schemes this machine can open; http, https, mailto and tel by default.
    static void setOpenableSchemes(const QStringList &schemes);
    // Replaces the system hand-off (tests record addresses here); null restores it.
    static void setHandler(Handler handler);
};

} // namespace platform
