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
// The personal-services tile: the menu while a login is held, else the login form.
std::shared_ptr<platform::ViewController> makeForTile();

} // namespace GrgnScreens
