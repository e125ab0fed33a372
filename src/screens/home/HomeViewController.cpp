#include "screens/home/HomeViewController.h"

#include "platform/ui/NavigationController.h"

HomeViewController::HomeViewController(QObject *parent)
    : TavoViewController(parent)
{
}

void HomeViewController::viewWillAppear(bool animated)
{
    TavoViewController::viewWillAppear(animated);
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(true, animated);
}
