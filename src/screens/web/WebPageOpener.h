#pragma once

#include <QString>

#include <memory>

class TAVOTaxWebViewViewController;

namespace platform {
class NavigationController;
}

// Opens one of the bureau's pages: shows the navigation bar, pushes a new web page screen
// with the title (not animated) and loads the absolute address in it.
std::shared_ptr<TAVOTaxWebViewViewController> openWebPage(platform::NavigationController *navigation,
                                                          const QString &title, const QString &address);
