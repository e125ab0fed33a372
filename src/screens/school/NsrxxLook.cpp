#include "screens/school/NsrxxLook.h"

#include "platform/ui/AlertView.h"
#include "ui/base/ColorUtils.h"

namespace NsrxxLook {

platform::FormAppearancePtr ownAppearance(platform::FormRoot &root)
{
    platform::FormAppearancePtr look = root.effectiveAppearance()->copy();
    look->tableGroupedBackgroundColor = Qt::transparent;
    root.setAppearance(look);
    return look;
}

platform::FormAppearancePtr primaryButtonAppearance(const platform::FormAppearance &base)
{
    platform::FormAppearancePtr look = base.copy();
    look->labelFont = platform::FormAppearance::boldSystemFont(20);
    look->actionColorEnabled = Qt::white;
    look->buttonAlign = Qt::AlignCenter;
    look->backgroundColorEnabled = colorWithHexString(QStringLiteral("428bca"));
    return look;
}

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
