#include "screens/personal/GrgnWebPage.h"

#include "model/LoginInfo.h"
#include "screens/web/WebPageOpener.h"

#include <QUrl>

namespace GrgnWebPage {

QString personalPageAddress(const QString &prefix, const QString &path, const LoginInfo *info)
{
    const QString dltxid = info ? info->dltxid : QString();
    const QString grsbh = info ? info->grsbh : QString();
    const QString sfzh = info ? info->sfzh : QString();
    const QString xm = info ? info->xm : QString();
    return WebPage::address(prefix, path) + QStringLiteral("?dltxid=") + dltxid + QStringLiteral("&grsbh=") + grsbh
        + QStringLiteral("&zjhm=") + sfzh + QStringLiteral("&xm=") + QString::fromLatin1(QUrl::toPercentEncoding(xm));
}

} // namespace GrgnWebPage
