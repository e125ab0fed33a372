#include "base/NavigationLook.h"

#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "model/ColorUtils.h"

#include <QLabel>

QLabel *makeHeaderTitleLabel(const QString &title)
{
    auto *label = new QLabel;
    label->resize(200, 44);
    label->setText(title);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(24);
    label->setFont(font);
    const QColor primary = colorWithHexString(QStringLiteral("428bca"));
    label->setStyleSheet(QStringLiteral("color:white;background-color:%1;").arg(primary.name()));
    return label;
}

void applyNavigationBarLook(platform::NavigationController *navigation)
{
    if (!navigation)
        return;
    platform::NavigationBar *bar = navigation->navigationBar();
    bar->setBackgroundImage(platform::Bundle::image(QStringLiteral("images/navbar_background.png")));
    if (platform::Screen::systemVersion().toDouble() >= 7) {
        bar->setBarStyle(platform::NavigationBar::BarStyle::Default);
        bar->setTintColor(Qt::white);
    }
}
