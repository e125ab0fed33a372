#include "screens/web/WebPageOpener.h"

#include "platform/ui/NavigationController.h"
#include "screens/web/TAVOTaxWebViewViewController.h"

std::shared_ptr<TAVOTaxWebViewViewController> openWebPage(platform::NavigationController *navigation,
                                                          const QString &title, const QString &address)
{
    if (!navigation)
        return nullptr;
    navigation->setNavigationBarHidden(false, false);
    auto screen = std::make_shared<TAVOTaxWebViewViewController>();
    screen->setHeaderTitle(title);
    navigation->pushViewController(screen, false);
    screen->loadRequestUrl(address);
    return screen;
}
