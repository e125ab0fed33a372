#include "screens/settings/XtszViewController.h"

#include "platform/formkit/FormAppearance.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "ui/base/ColorUtils.h"

XtszViewController::XtszViewController(QObject *parent)
    : platform::FormViewController(parent)
{
}

bool XtszViewController::initWithRoot(platform::FormRootPtr root)
{
    if (!root || !platform::FormViewController::initWithRoot(root))
        return false;
    // The root gets its own appearance, so the shared default stays as it is.
    platform::FormAppearancePtr look = root->effectiveAppearance()->copy();
    look->tableGroupedBackgroundColor = Qt::transparent;
    look->labelFont = platform::FormAppearance::boldSystemFont(16);
    look->valueFont = platform::FormAppearance::boldSystemFont(14);
    root->setAppearance(look);
    setHeaderTitle(root->title());
    return true;
}

void XtszViewController::viewDidLoad()
{
    platform::FormViewController::viewDidLoad();
    navigationItem()->setBackBarButtonItem(
        new platform::BarButtonItem(QStringLiteral("返回"), platform::BarButtonItem::Style::Plain));
    setHeaderTitle(QStringLiteral("系统设置"));
}

void XtszViewController::setHeaderTitle(const QString &title)
{
    if (!m_titleLabel) {
        m_titleLabel = new QLabel;
        m_titleLabel->resize(200, 44);
        m_titleLabel->setAlignment(Qt::AlignCenter);
        QFont font = m_titleLabel->font();
        font.setBold(true);
        font.setPointSize(24);
        m_titleLabel->setFont(font);
        m_titleLabel->setStyleSheet(
            QStringLiteral("color:white;background-color:%1;").arg(colorWithHexString(QStringLiteral("428bca")).name()));
        navigationItem()->setTitleView(m_titleLabel);
    }
    m_titleLabel->setText(title);
}
