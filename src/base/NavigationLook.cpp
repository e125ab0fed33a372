/*
 * Builds the title label every screen shows and gives the shared navigation bar its background
 * image and, on newer systems, its style and tint.
 */
#include "base/NavigationLook.h"

#include "platform/ui/Bundle.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "model/ColorUtils.h"

QLabel *makeHeaderTitleLabel(const QString &title)
{
    auto *label = new platform::Label;
    // Fixed at 200 by 44; the label does not grow to fit its text.
    label->resize(200, 44);
    label->setText(title);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(platform::boldSystemFontOfSize(24));
    const QColor primary = colorWithHexString(QStringLiteral("428bca"));
    // The colour goes in as "#rrggbb" from name(), e.g. "#428bca".
    label->setStyleSheet(QStringLiteral("color:white;background-color:%1;").arg(primary.name()));
    return label;
}

void applyNavigationBarLook(platform::NavigationController *navigation)
{
    if (!navigation)
        return;
    platform::NavigationBar *bar = navigation->navigationBar();
    bar->setBackgroundImage(platform::Bundle::image(QStringLiteral("images/navbar_background.png")));
    // The version is read as one number: "7.1" gives 7.1, but "7.0.3" does not parse and gives 0,
    // so the style and tint are skipped.
    if (platform::Screen::systemVersion().toDouble() >= 7) {
        bar->setBarStyle(platform::NavigationBar::BarStyle::Default);
        bar->setTintColor(Qt::white);
    }
}
