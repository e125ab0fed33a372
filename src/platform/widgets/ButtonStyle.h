#pragma once

class QPushButton;

namespace platform {

// The icon font's primary button look: white title in the icon font at the button's font
// size, fill (66, 139, 202), 1-point border (53, 126, 189), corner radius 4, and
// (51, 119, 172) while pressed; the title is the same in both states.
void applyPrimaryButtonStyle(QPushButton *button);

} // namespace platform
