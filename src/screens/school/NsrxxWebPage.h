#pragma once

#include <QString>

#include <functional>

namespace platform {
class NavigationController;
}

// Opening the school's pages in the web page screen.
namespace NsrxxWebPage {

// Shows the navigation bar, pushes a web page screen titled `title` (not animated) and then
// loads `address` in it.
using Opener = std::function<void(platform::NavigationController *navigation, const QString &title,
                                  const QString &address)>;

// Prefix followed by path; the path alone when the prefix is absent or empty.
QString address(const QString &prefix, const QString &path);

// The student's course page: "/nsrxx/wdkc/menu.html?xyxh=<xyxh>&dltxid=<dltxid>" after the
// prefix, the two values as they are (the page expects them unescaped).
QString myCoursesAddress(const QString &prefix, const QString &xyxh, const QString &dltxid);

void open(platform::NavigationController *navigation, const QString &title, const QString &address);

// Replaces how pages are opened (null restores the web page screen).
void setOpener(Opener opener);

} // namespace NsrxxWebPage
