#pragma once

#include <memory>

namespace platform {
class ViewController;
}

// The taxpayer-school screens that other parts of the client open.
namespace NsrxxScreens {

// The menu on "nsrxxmenuform" and the student login on "nsrxxloginform"; null when the
// definition cannot be read.
std::shared_ptr<platform::ViewController> makeMenu();
std::shared_ptr<platform::ViewController> makeLogin();

} // namespace NsrxxScreens
