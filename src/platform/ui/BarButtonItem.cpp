#include "platform/ui/BarButtonItem.h"

#include <QPushButton>
#include <QStyle>

namespace platform {

BarButtonItem::BarButtonItem(const QString &title, Style style, QObject *parent)
    : QObject(parent), m_title(title), m_style(style)
{
}

BarButtonItem::BarButtonItem(QWidget *customView, QObject *parent)
    : QObject(parent), m_customView(customView)
{
}

BarButtonItem::~BarButtonItem()
{
    delete m_customView.data();
}

BarButtonItem *BarButtonItem::backArrowItem(const QString &title, QObject *parent)
{
    auto *button = new QPushButton(title);
    button->setObjectName(QStringLiteral("backButton"));
    button->setIcon(button->style()->standardIcon(QStyle::SP_ArrowBack));
    button->setFlat(true);
    // As wide as its arrow and title (a plain push button is at least 80 wide), so the title
    // view beside it keeps the middle of the bar.
    button->setStyleSheet(QStringLiteral("QPushButton{color:white;border:none;padding:0 6px;}"));
    auto *item = new BarButtonItem(button, parent);
    QObject::connect(button, &QPushButton::clicked, item, &BarButtonItem::trigger);
    return item;
}

void BarButtonItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void BarButtonItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    emit changed();
}

void BarButtonItem::trigger()
{
    if (m_enabled)
        emit triggered();
}

} // namespace platform
