/*
 * Puts the platform's back-arrow item, titled "返回", on the screen's left and runs the callback on
 * each tap.
 */
#include "base/BackArrowButton.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"

void installBackArrowButton(platform::ViewController &screen, std::function<void()> onClick)
{
    platform::BarButtonItem *item = platform::BarButtonItem::backArrowItem(QStringLiteral("返回"));
    // With the screen as context, the connection ends when the screen is destroyed.
    QObject::connect(item, &platform::BarButtonItem::triggered, &screen,
                     [onClick = std::move(onClick)] { onClick(); });
    screen.navigationItem()->setLeftBarButtonItem(item);
}
