/*
 * Notice helpers for the school screens: an untitled alert with one confirm button and no
 * delegate, and the not-logged-in text.
 */
#include "screens/school/NsrxxLook.h"

#include "platform/ui/AlertView.h"

namespace NsrxxLook {

void showNotice(const QString &message)
{
    auto *alert = new platform::AlertView(QStringLiteral(""), message, nullptr, QStringLiteral("确定"), {});
    alert->show();
}

QString notLoggedInMessage()
{
    return QStringLiteral("您尚末登录，请先登录");
}

} // namespace NsrxxLook
