#include "screens/school/NsrxxLook.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewController.h"
#include "ui/base/ColorUtils.h"

#include <QPushButton>
#include <QStyle>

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

void installBackArrowButton(platform::ViewController &screen, std::function<void()> onClick)
{
    auto *button = new QPushButton(QStringLiteral("返回"));
    button->setObjectName(QStringLiteral("backButton"));
    button->setIcon(button->style()->standardIcon(QStyle::SP_ArrowBack));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("color:white;"));
    QObject::connect(button, &QPushButton::clicked, &screen, [onClick = std::move(onClick)] { onClick(); });
    screen.navigationItem()->setLeftBarButtonItem(new platform::BarButtonItem(button));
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
