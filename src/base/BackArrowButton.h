#pragma once

#include <functional>

namespace platform {
class ViewController;
}

// The client's left bar button on screens that leave by their own rule: the platform's back
// arrow titled "返回" (object name "backButton") that runs onClick when tapped.
void installBackArrowButton(platform::ViewController &screen, std::function<void()> onClick);
