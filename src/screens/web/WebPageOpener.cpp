/*
 * Opens the bureau's pages by pushing a web page screen, unless a replacement opener has been set
 * for the whole process. open() checks that opener first and falls back to openWebPage. The
 * address helpers build the absolute addresses and query values that callers pass in.
 */
#include "screens/web/WebPageOpener.h"

#include "platform/ui/NavigationController.h"
#include "screens/web/TAVOTaxWebViewViewController.h"

#include <QUrl>

std::shared_ptr<TAVOTaxWebViewViewController> openWebPage(platform::NavigationController *navigation,
                                                          const QString &title, const QString &address)
{
    // A null navigation controller opens nothing and returns null, so callers must check the
    // result.
    if (!navigation)
        return nullptr;
    navigation->setNavigationBarHidden(false, false);
    auto screen = std::make_shared<TAVOTaxWebViewViewController>();
    screen->setHeaderTitle(title);
    navigation->pushViewController(screen, false);
    screen->loadRequestUrl(address);
    return screen;
}

namespace WebPage {

namespace {

Opener &currentOpener()
{
    // A function-local static starts as an empty std::function, so open() falls through to
    // openWebPage until setOpener is called.
    static Opener opener;
    return opener;
}

} // namespace

QString address(const QString &prefix, const QString &path)
{
    return prefix.isEmpty() ? path : prefix + path;
}

QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

void open(platform::NavigationController *navigation, const QString &title, const QString &address)
{
    // An empty std::function tests false, so after setOpener(nullptr) pages go back to the web
    // page screen.
    if (const Opener &opener = currentOpener()) {
        opener(navigation, title, address);
        return;
    }
    ::openWebPage(navigation, title, address);
}

void setOpener(Opener opener)
{
    currentOpener() = std::move(opener);
}

} // namespace WebPage
