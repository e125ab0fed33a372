/*
 * A fixed-height, 44-unit horizontal bar that lays out its items in a box layout, with expanding
 * spacers to push items apart.
 */
#include "platform/scan/Toolbar.h"

#include <QHBoxLayout>

namespace platform {

Toolbar::Toolbar(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    // Lets a style sheet paint the bar's background, which a plain QWidget subclass otherwise does
    // not paint.
    setAttribute(Qt::WA_StyledBackground);
    setFixedHeight(44);
    m_layout->setContentsMargins(8, 0, 8, 0);
    m_layout->setSpacing(8);
}

void Toolbar::addItem(QWidget *item)
{
    m_layout->addWidget(item);
}

QWidget *Toolbar::addFlexibleSpace()
{
    auto *space = new QWidget;
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_layout->addWidget(space);
    return space;
}

QList<QWidget *> Toolbar::items() const
{
    // Lists direct children only, so widgets nested inside an item are left out; spacers from
    // addFlexibleSpace count as items.
    return findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace platform
