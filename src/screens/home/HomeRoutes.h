#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

namespace platform {
class NavigationController;
class ViewController;
} // namespace platform

// The screens and services the home screen reaches that live in other parts of the client.
// HomeRoutes::standard() is the one place where they are connected; tests may replace them.
struct HomeRoutes {
    using ScreenFactory = std::function<std::shared_ptr<platform::ViewController>()>;

    // Loads the remote configuration, the notices and the tax-office feed into gJsonConfig
    // (synchronously, from the home screen's creation).
    std::function<void(const QString &configUrl)> loadConfiguration;
    // Reads a text synchronously; on failure returns a null text and sets the error.
    std::function<QString(const QUrl &url, QString *error)> fetchText;
    // Makes a web page screen titled `title`, pushes it (not animated) and loads `address`.
    std::function<void(platform::NavigationController *nav, const QString &title, const QString &address)> openWebPage;

    ScreenFactory invoiceQuery;    // FpcxViewController, made once
    ScreenFactory taxOfficeList;   // TaxInfoListViewController, made once
    ScreenFactory personalMenu;    // GrgnMenuViewController on "grmenuform"
    ScreenFactory personalLogin;   // GrgnLoginViewController on "grloginform"
    ScreenFactory schoolMenu;      // NsrxxMenuViewController on "nsrxxmenuform"

    static HomeRoutes standard();
};
