/*
 * Decides whether an address may be opened and hands it off. A handler, when one is set, takes
 * every address; otherwise only a valid address whose scheme is in a process-wide list, compared
 * without regard to case, goes to the desktop services.
 */
#include "platform/ui/UrlOpener.h"

#include "platform/ui/SystemLog.h"

#include <QDesktopServices>

namespace platform {

namespace {
QStringList &schemes()
{
    static QStringList s{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                         QStringLiteral("tel")};
    return s;
}
UrlOpener::Handler &handler()
{
    static UrlOpener::Handler h;
    return h;
}
} // namespace

bool UrlOpener::canOpenURL(const QUrl &url)
{
    return url.isValid() && schemes().contains(url.scheme(), Qt::CaseInsensitive);
}

bool UrlOpener::openURL(const QUrl &url)
{
    // A set handler skips the scheme check, so it also sees addresses that canOpenURL rejects.
    if (handler())
        return handler()(url);
    if (!canOpenURL(url))
        return false;
    return QDesktopServices::openUrl(url);
}

void UrlOpener::setOpenableSchemes(const QStringList &list)
{
    schemes() = list;
}

void UrlOpener::setHandler(Handler h)
{
    handler() = std::move(h);
}

} // namespace platform
