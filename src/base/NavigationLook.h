#pragma once

#include <QString>

class QLabel;

namespace platform {
class NavigationController;
}

// The look both base screens give the navigation bar and the screen's title.

// The 200 x 44 title label of every screen: white bold 24-point text, centred, on the primary
// colour; a longer title ends in "…".
QLabel *makeHeaderTitleLabel(const QString &title);

// The bar's background image, and on system version 7 or later its default style and white
// tint. The bar is shared by the whole stack.
void applyNavigationBarLook(platform::NavigationController *navigation);
