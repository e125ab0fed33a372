/*
 * Builds a flat push button with the style's standard back-arrow icon and white text, and sets it
 * as the screen's left bar item.
 */
#include "screens/personal/GrgnBackButton.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

#include <QPushButton>
#include <QStyle>

void installBackArrowButton(platform::ViewController &screen, std::function<void()> onClick)
{
    auto *button = new QPushButton(QStringLiteral("返回"));
    button->setObjectName(QStringLiteral("backButton"));
    button->setIcon(button->style()->standardIcon(QStyle::SP_ArrowBack));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("color:white;"));
    // The screen is the connection's context, so taps stop calling onClick once the screen is
    // destroyed.
    QObject::connect(button, &QPushButton::clicked, &screen, [onClick = std::move(onClick)] { onClick(); });
    screen.navigationItem()->setLeftBarButtonItem(new platform::BarButtonItem(button));
}
