#pragma once

#include <QString>

// The taxpayer school's function ids.
namespace NsrxxFuncIds {

extern const QString kLogin;      // "nsrxx_login" (kFuncIdNsrxxLogin)
extern const QString kSmsCode;    // "dxssp_nsrxx"
extern const QString kRegister;   // "nsrxxxyzc"
extern const QString kKcxxList;   // "nsrxxkcxxlist"
extern const QString kKcxxMx;     // "nsrxxkcxxmx"
extern const QString kKjxxList;   // "nsrxxkjxxlist"
extern const QString kKjxxMx;     // "nsrxxkjxxmx"
extern const QString kXybm;       // "nsrxx_xybm"
extern const QString kBmyykc;     // "nsrxx_bmyykc"

} // namespace NsrxxFuncIds
