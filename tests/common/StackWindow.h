#pragma once

#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include <QColor>

#include <memory>

// A 320 x 568 point window showing a navigation stack, for tests that drive one screen at
// its root.
struct StackWindow {
    std::unique_ptr<platform::Window> window;
    std::shared_ptr<platform::NavigationController> nav;

    void open(const std::shared_ptr<platform::ViewController> &root)
    {
        nav = std::make_shared<platform::NavigationController>(root);
        window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
    }

    // Answers the alerts left up, then takes the window and the stack down.
    void close()
    {
        for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
            alert->tapButton(0);
        window.reset();
        nav.reset();
    }
};

// The failure tip's colour.
inline bool isRed(const QColor &color)
{
    return color.red() == 255 && color.green() == 0 && color.blue() == 0;
}
