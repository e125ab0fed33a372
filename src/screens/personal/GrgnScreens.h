#pragma once

#include <memory>

namespace platform {
class ViewController;
}

// The personal-services screens that other parts of the client open.
namespace GrgnScreens {

// The menu on "grmenuform" and the login form on "grloginform"; null when the definition
// cannot be read.
std::shared_ptr<platform::ViewController> makeMenu();
std::shared_ptr<platform::ViewController> makeLogin();

} // namespace GrgnScreens
