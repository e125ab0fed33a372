#include "screens/school/NsrxxFuncIds.h"

namespace NsrxxFuncIds {

// Literals, not copies of the shared constants: globals of other files may not be set yet.
const QString kLogin = QStringLiteral("nsrxx_login");
const QString kSmsCode = QStringLiteral("dxssp_nsrxx");
const QString kRegister = QStringLiteral("nsrxxxyzc");
const QString kKcxxList = QStringLiteral("nsrxxkcxxlist");
const QString kKcxxMx = QStringLiteral("nsrxxkcxxmx");
const QString kKjxxList = QStringLiteral("nsrxxkjxxlist");
const QString kKjxxMx = QStringLiteral("nsrxxkjxxmx");
const QString kXybm = QStringLiteral("nsrxx_xybm");
const QString kBmyykc = QStringLiteral("nsrxx_bmyykc");

} // namespace NsrxxFuncIds
