#pragma once

#include <QString>

#include <functional>

struct LoginInfo;

namespace platform {
class NavigationController;
}

// Opening the bureau's pages from the personal screens.
namespace GrgnWebPage {

// Shows the navigation bar, pushes a web page screen titled `title` (not animated) and
// loads `address` in it.
using Opener = std::function<void(platform::NavigationController *navigation, const QString &title,
                                  const QString &address)>;

// Prefix followed by path; the path alone when the prefix is absent or empty.
QString address(const QString &prefix, const QString &path);

// A personal page: the address with "?dltxid=…&grsbh=…&zjhm=…&xm=…" from the login record.
// Only xm is percent-escaped (UTF-8); a missing value (or record) gives the empty text.
QString personalPageAddress(const QString &prefix, const QString &path, const LoginInfo *info);

void open(platform::NavigationController *navigation, const QString &title, const QString &address);

// Replaces how pages are opened (null restores the web page screen).
void setOpener(Opener opener);

} // namespace GrgnWebPage
