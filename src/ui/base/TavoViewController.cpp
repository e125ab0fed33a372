#include "ui/base/TavoViewController.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "ui/base/ColorUtils.h"

#include <QLabel>

TavoViewController::TavoViewController(QObject *parent)
    : platform::ViewController(parent)
{
}

void TavoViewController::viewDidLoad()
{
    view()->setStyleSheet(QString());
    initBackButtonItem();
}

void TavoViewController::initNavigationBar()
{
    platform::NavigationController *nav = navigationController();
    if (!nav)
        return;
    platform::NavigationBar *bar = nav->navigationBar();
    bar->setBackgroundImage(platform::Bundle::image(QStringLiteral("images/navbar_background.png")));
    bar->setTintColor(Qt::white);
}

void TavoViewController::initBackButtonItem()
{
    navigationItem()->setBackBarButtonItem(
        new platform::BarButtonItem(QStringLiteral("返回"), platform::BarButtonItem::Style::Plain));
}

void TavoViewController::setHeaderTitle(const QString &title)
{
    if (!m_titleLabel) {
        m_titleLabel = new QLabel;
        m_titleLabel->resize(200, 44);
        m_titleLabel->setAlignment(Qt::AlignCenter);
        QFont font = m_titleLabel->font();
        font.setBold(true);
        font.setPointSize(24);
        m_titleLabel->setFont(font);
        const QColor primary = colorWithHexString(QStringLiteral("428bca"));
        m_titleLabel->setStyleSheet(QStringLiteral("color:white;background-color:%1;").arg(primary.name()));
        navigationItem()->setTitleView(m_titleLabel);
    }
    m_titleLabel->setText(title);
}
