#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/home/HomeViewController.h"

#include <QStringList>
#include <QUrl>

#include <memory>

// A window with the home screen at the root of a navigation stack, its web pages recorded.
// Without a feed text the update check reads an up-to-date feed and stays silent.
struct HomeFixture {
    struct WebPage {
        QString title;
        QString address;
    };

    explicit HomeFixture(HomeRoutes routes = testRoutes());
    ~HomeFixture();

    // Routes whose network parts answer locally: no configuration, an up-to-date feed.
    static HomeRoutes testRoutes();

    QWidget *view() const { return home->view(); }
    QWidget *withTag(int tag) const;
    void tap(QWidget *w) const;
    void tapTag(int tag) const;
    void swipeGrid(int dx) const;
    platform::ViewController *top() const { return nav->topViewController(); }
    bool barHidden() const { return nav->isNavigationBarHidden(); }
    void popToHome() const;

    std::unique_ptr<platform::Window> window;
    std::shared_ptr<HomeViewController> home;
    std::shared_ptr<platform::NavigationController> nav;
    std::shared_ptr<QList<WebPage>> pages = std::make_shared<QList<WebPage>>();
};
