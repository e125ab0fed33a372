#pragma once

#include <QString>

struct LoginInfo;

// The addresses of the bureau's pages opened from the personal screens.
namespace GrgnWebPage {

// A personal page: the address with "?dltxid=…&grsbh=…&zjhm=…&xm=…" from the login record.
// Every value is percent-encoded (UTF-8); a missing value (or record) gives the empty text.
QString personalPageAddress(const QString &prefix, const QString &path, const LoginInfo *info);

} // namespace GrgnWebPage
