#pragma once

class QPushButton;

namespace platform {

// The icon font's primary button look: white title, blue fill, darker border, rounded.
void applyPrimaryButtonStyle(QPushButton *button);

} // namespace platform
