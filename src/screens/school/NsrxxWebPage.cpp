/*
 * Builds the student's course page address: the path with two query values, each passed through
 * WebPage::queryValue, joined to the prefix by WebPage::address.
 */
#include "screens/school/NsrxxWebPage.h"

#include "screens/web/WebPageOpener.h"

namespace NsrxxWebPage {

QString myCoursesAddress(const QString &prefix, const QString &xyxh, const QString &dltxid)
{
    return WebPage::address(prefix,
                            QStringLiteral("/nsrxx/wdkc/menu.html?xyxh=") + WebPage::queryValue(xyxh)
                                + QStringLiteral("&dltxid=") + WebPage::queryValue(dltxid));
}

} // namespace NsrxxWebPage
