#pragma once

#include <QString>

#include <functional>
#include <memory>

class TAVOTaxWebViewViewController;

namespace platform {
class NavigationController;
}

// Opens one of the bureau's pages: shows the navigation bar, pushes a new web page screen
// with the title (not animated) and loads the absolute address in it.
std::shared_ptr<TAVOTaxWebViewViewController> openWebPage(platform::NavigationController *navigation,
                                                          const QString &title, const QString &address);

// How the personal and school screens open pages: through openWebPage unless an opener was
// set in its place (tests record the pages that way).
namespace WebPage {

using Opener = std::function<void(platform::NavigationController *navigation, const QString &title,
                                  const QString &address)>;

// Prefix followed by path; the path alone when the prefix is absent or empty.
QString address(const QString &prefix, const QString &path);

// A value for an address's query: percent-encoded (UTF-8), so that the page reads back exactly
// the value; letters, digits and "-._~" stay as they are.
QString queryValue(const QString &value);

void open(platform::NavigationController *navigation, const QString &title, const QString &address);

// Replaces how pages are opened (null restores the web page screen).
void setOpener(Opener opener);

} // namespace WebPage
