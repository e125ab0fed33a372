#pragma once

// The recommendation of the client on six share platforms, through the share kit. Outcomes
// are only logged.
namespace HomeShare {

void showShareMenu();

} // namespace HomeShare
