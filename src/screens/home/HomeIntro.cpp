#include "screens/home/HomeViewController.h"

#include "platform/ui/UserDefaults.h"
#include "platform/widgets/ImageView.h"

namespace {
const QString kFirstLaunchKey = QStringLiteral("firstLaunch");
}

void HomeViewController::showFirstLaunchIntro()
{
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    if (defaults.boolForKey(kFirstLaunchKey))
        return;
    // Stored first, so that an interrupted intro does not come back.
    defaults.setBool(true, kFirstLaunchKey);
    defaults.synchronize();

    QList<platform::IntroPanel> panels;
    for (int i = 1; i <= 5; ++i)
        panels.append({platform::loadImage(QStringLiteral("images/img_lanuch_%1.jpg").arg(i)), {}, {}});
    auto *intro = new platform::IntroView(view()->rect(), panels);
    intro->setDelegate(this);
    intro->showInView(view());
}
