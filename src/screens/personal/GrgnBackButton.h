#pragma once

#include <functional>

namespace platform {
class ViewController;
}

// The personal screens' left bar button: a back arrow titled "返回" (object name
// "backButton") that runs onClick when tapped.
void installBackArrowButton(platform::ViewController &screen, std::function<void()> onClick);
