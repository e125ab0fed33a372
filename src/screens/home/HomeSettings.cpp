#include "screens/home/HomeViewController.h"

#include "platform/ui/NavigationController.h"
#include "screens/home/PendingScreen.h"

void HomeViewController::openSettings()
{
    showNavigationBar();
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::make_shared<PendingScreen>(QStringLiteral("XtszViewController"),
                                                                QStringLiteral("系统设置")),
                                false);
}
