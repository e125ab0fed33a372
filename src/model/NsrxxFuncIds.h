#pragma once

#include "service/Constants.h"

#include <QString>
#include <QStringList>

// The taxpayer school's function ids; its login is the shared kFuncIdNsrxxLogin.
namespace NsrxxFuncIds {

inline const QString kSmsCode = QStringLiteral("dxssp_nsrxx");
inline const QString kRegister = QStringLiteral("nsrxxxyzc");
inline const QString kKcxxList = QStringLiteral("nsrxxkcxxlist");
inline const QString kKcxxMx = QStringLiteral("nsrxxkcxxmx");
inline const QString kKjxxList = QStringLiteral("nsrxxkjxxlist");
inline const QString kKjxxMx = QStringLiteral("nsrxxkjxxmx");
inline const QString kXybm = QStringLiteral("nsrxx_xybm");
inline const QString kBmyykc = QStringLiteral("nsrxx_bmyykc");

// The school calls, in the order the form screens' reply gate compares them: their replies
// reach the screen whatever their "RTNCODE", because the screens judge the result themselves.
inline const QStringList kAll{kSmsCode, kFuncIdNsrxxLogin, kRegister, kKcxxList, kKcxxMx,
                              kKjxxList, kKjxxMx, kXybm, kBmyykc};

} // namespace NsrxxFuncIds
