/*
 * Holds what a screen shows in the bar and emits changed() after every setter, which NavigationBar
 * uses to rebuild. The item owns its title view, deleting it on replacement and in its destructor.
 * It owns its bar button items through QObject parenting and forwards their changed() signals.
 */
#include "platform/ui/NavigationItem.h"

namespace platform {

NavigationItem::~NavigationItem()
{
    delete m_titleView.data();
}

void NavigationItem::setTitle(const QString &title)
{
    m_title = title;
    emit changed();
}

void NavigationItem::setTitleView(QWidget *view)
{
    if (m_titleView != view)
        delete m_titleView.data();
    m_titleView = view;
    emit changed();
}

void NavigationItem::adopt(QPointer<BarButtonItem> &slot, BarButtonItem *item)
{
    if (slot != item) {
        // The replaced item is deleted only once control returns to the event loop, not at once.
        if (slot)
            slot->deleteLater();
        slot = item;
        if (item) {
            item->setParent(this);
            connect(item, &BarButtonItem::changed, this, &NavigationItem::changed);
        }
    }
    // changed() is emitted even when the same item is set again.
    emit changed();
}

void NavigationItem::setLeftBarButtonItem(BarButtonItem *item) { adopt(m_left, item); }
void NavigationItem::setRightBarButtonItem(BarButtonItem *item) { adopt(m_right, item); }
void NavigationItem::setBackBarButtonItem(BarButtonItem *item) { adopt(m_back, item); }

void NavigationItem::setHidesBackButton(bool hides)
{
    m_hidesBackButton = hides;
    emit changed();
}

} // namespace platform
