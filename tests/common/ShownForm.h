#pragma once

// A form screen of the class T on a root, shown in a phone-sized window inside a navigation
// stack.

#include "platform/formkit/FormViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <memory>

template<typename T = platform::FormViewController>
struct ShownForm {
    std::unique_ptr<platform::Window> window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
    std::shared_ptr<T> screen = std::make_shared<T>();
    std::shared_ptr<platform::NavigationController> navigation;

    explicit ShownForm(platform::FormRootPtr root)
    {
        screen->initWithRoot(std::move(root));
        navigation = std::make_shared<platform::NavigationController>(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
};
