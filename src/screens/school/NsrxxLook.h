#pragma once

#include <QString>

// Notices shared by the taxpayer-school screens.
namespace NsrxxLook {

// A school notice: an alert with an empty title, the message and one button "确定".
void showNotice(const QString &message);

// The notice of a school action that needs a student login and finds none.
QString notLoggedInMessage();   // "您尚末登录，请先登录"

} // namespace NsrxxLook
