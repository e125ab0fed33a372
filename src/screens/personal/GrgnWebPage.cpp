#include "screens/personal/GrgnWebPage.h"

#include "model/LoginInfo.h"
#include "screens/web/WebPageOpener.h"

#include <QUrl>

namespace GrgnWebPage {

namespace {

Opener &customOpener()
{
    static Opener opener;
    return opener;
}

} // namespace

QString address(const QString &prefix, const QString &path)
{
    return prefix.isEmpty() ? path : prefix + path;
}

QString personalPageAddress(const QString &prefix, const QString &path, const LoginInfo *info)
{
    const QString dltxid = info ? info->dltxid : QString();
    const QString grsbh = info ? info->grsbh : QString();
    const QString sfzh = info ? info->sfzh : QString();
    const QString xm = info ? info->xm : QString();
    return address(prefix, path) + QStringLiteral("?dltxid=") + dltxid + QStringLiteral("&grsbh=") + grsbh
        + QStringLiteral("&zjhm=") + sfzh + QStringLiteral("&xm=") + QString::fromLatin1(QUrl::toPercentEncoding(xm));
}

void open(platform::NavigationController *navigation, const QString &title, const QString &address)
{
    if (customOpener())
        customOpener()(navigation, title, address);
    else
        ::openWebPage(navigation, title, address);
}

void setOpener(Opener opener)
{
    customOpener() = std::move(opener);
}

} // namespace GrgnWebPage
