/*
 * Builds a personal page's address from a login record, adding dltxid, grsbh, sfzh (as zjhm) and
 * xm as query values in that order.
 */
#include "screens/personal/GrgnWebPage.h"

#include "model/LoginInfo.h"
#include "screens/web/WebPageOpener.h"

namespace GrgnWebPage {

QString personalPageAddress(const QString &prefix, const QString &path, const LoginInfo *info)
{
    // With no record, every value is a null text.
    const auto value = [info](QString LoginInfo::*field) {
        return info ? WebPage::queryValue(info->*field) : QString();
    };
    return WebPage::address(prefix, path) + QStringLiteral("?dltxid=") + value(&LoginInfo::dltxid)
        + QStringLiteral("&grsbh=") + value(&LoginInfo::grsbh) + QStringLiteral("&zjhm=") + value(&LoginInfo::sfzh)
        + QStringLiteral("&xm=") + value(&LoginInfo::xm);
}

} // namespace GrgnWebPage
