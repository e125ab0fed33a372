#pragma once

#include <QWidget>

class QHBoxLayout;

namespace platform {

// A bar of items laid out left to right. Its subviews are the items, in the order added.
class Toolbar : public QWidget
{
    Q_OBJECT
public:
    explicit Toolbar(QWidget *parent = nullptr);

    // The toolbar takes ownership of the item.
    void addItem(QWidget *item);
    // An empty item that takes the free width.
    QWidget *addFlexibleSpace();
    // The items still on the bar, in order.
    QList<QWidget *> items() const;

private:
    QHBoxLayout *m_layout;
};

} // namespace platform
