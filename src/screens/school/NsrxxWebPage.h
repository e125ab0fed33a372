#pragma once

#include <QString>

// The addresses of the school's pages.
namespace NsrxxWebPage {

// The student's course page: "/nsrxx/wdkc/menu.html?xyxh=<xyxh>&dltxid=<dltxid>" after the
// prefix, the two values percent-encoded (UTF-8).
QString myCoursesAddress(const QString &prefix, const QString &xyxh, const QString &dltxid);

} // namespace NsrxxWebPage
