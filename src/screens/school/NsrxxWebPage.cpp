#include "screens/school/NsrxxWebPage.h"

#include "screens/web/WebPageOpener.h"

namespace NsrxxWebPage {

namespace {

Opener &currentOpener()
{
    static Opener opener;
    return opener;
}

} // namespace

QString address(const QString &prefix, const QString &path)
{
    if (prefix.isEmpty())
        return path;
    return prefix + path;
}

QString myCoursesAddress(const QString &prefix, const QString &xyxh, const QString &dltxid)
{
    return address(prefix, QStringLiteral("/nsrxx/wdkc/menu.html?xyxh=") + xyxh + QStringLiteral("&dltxid=")
                               + dltxid);
}

void open(platform::NavigationController *navigation, const QString &title, const QString &address)
{
    if (const Opener &opener = currentOpener()) {
        opener(navigation, title, address);
        return;
    }
    openWebPage(navigation, title, address);
}

void setOpener(Opener opener)
{
    currentOpener() = std::move(opener);
}

} // namespace NsrxxWebPage
