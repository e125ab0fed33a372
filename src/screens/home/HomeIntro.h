#pragma once

class QWidget;
namespace platform {
class IntroViewDelegate;
}

// The walkthrough of five pictures shown once per installation.
namespace HomeIntro {

// Shows it over `host` unless it was shown before; the flag is stored first, so an
// interrupted walkthrough does not come back.
void showOnce(QWidget *host, platform::IntroViewDelegate *delegate);

} // namespace HomeIntro
