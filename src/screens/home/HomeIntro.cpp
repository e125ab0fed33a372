/*
 * Shows the five-picture walkthrough over a host the first time the client runs, keyed by a stored
 * flag.
 */
#include "screens/home/HomeIntro.h"

#include "platform/ui/UserDefaults.h"
#include "platform/widgets/LazyImage.h"
#include "platform/widgets/IntroView.h"

namespace {
const QString kFirstLaunchKey = QStringLiteral("firstLaunch");
}

void HomeIntro::showOnce(QWidget *host, platform::IntroViewDelegate *delegate)
{
    platform::UserDefaults &defaults = platform::UserDefaults::standard();
    if (defaults.boolForKey(kFirstLaunchKey))
        return;
    defaults.setBool(true, kFirstLaunchKey);
    defaults.synchronize();

    QList<platform::IntroPanel> panels;
    for (int i = 1; i <= 5; ++i)
        panels.append({platform::LazyImage::fromBundle(QStringLiteral("images/img_lanuch_%1.jpg").arg(i)), {}, {}});
    // The host's own rect is used, so the walkthrough covers it from its top-left corner.
    auto *intro = new platform::IntroView(host->rect(), panels);
    intro->setDelegate(delegate);
    intro->showInView(host);
}
