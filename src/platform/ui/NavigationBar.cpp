/*
 * Builds and places the bar's children from the top NavigationItem. rebuild() clears what the bar
 * showed, makes the left or back button, uses the title view or a bold Label for the centre, adds
 * the right button, and then layoutChildren() positions them. Widgets the bar creates are listed
 * in m_ownButtons and deleted on each rebuild, while custom views and title views belong to their
 * items and are only detached. setItems() connects the item's changed() signal so every edit
 * rebuilds the bar, and paintEvent() fills it with the image, the bar tint or a colour set by the
 * style.
 */
#include "platform/ui/NavigationBar.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace platform {

NavigationBar::NavigationBar(QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(kHeight);
    setObjectName(QStringLiteral("navigationBar"));
}

void NavigationBar::setBackgroundImage(const QImage &image)
{
    m_background = image;
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_tint = color;
    rebuild();
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_barTint = color;
    update();
}

void NavigationBar::setItems(NavigationItem *top, BarButtonItem *back)
{
    // Only one item is followed at a time, so the old top's connections to this bar are dropped
    // before its later changes can rebuild it.
    if (m_top)
        disconnect(m_top, nullptr, this, nullptr);
    m_top = top;
    m_back = back;
    if (top)
        connect(top, &NavigationItem::changed, this, &NavigationBar::rebuild);
    rebuild();
}

QWidget *NavigationBar::buttonFor(BarButtonItem *item, bool isBack)
{
    // A custom view is reparented and shown as it is and is not added to m_ownButtons, so
    // rebuild() detaches it rather than deleting it.
    if (QWidget *custom = item->customView()) {
        custom->setParent(this);
        custom->show();
        return custom;
    }
    auto *button = new QPushButton((isBack ? QStringLiteral("‹ ") : QString()) + item->title(), this);
    button->setFlat(true);
    button->setEnabled(item->isEnabled());
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(systemFontOfSize(16));
    button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:0 8px;}").arg(m_tint.name()));
    // The back button only signals backRequested() and leaves the pop to the owner; other buttons
    // trigger their own item.
    if (isBack)
        connect(button, &QPushButton::clicked, this, &NavigationBar::backRequested);
    else
        connect(button, &QPushButton::clicked, item, &BarButtonItem::trigger);
    button->show();
    m_ownButtons.append(button);
    return button;
}

void NavigationBar::rebuild()
{
    // Custom views belong to their items: take them out of the bar, never delete them.
    for (QWidget *w : {m_left.data(), m_centre.data(), m_right.data()}) {
        // Only views the bar did not create are detached here; its own buttons and the plain title
        // are deleted just below.
        if (w && !m_ownButtons.contains(w)) {
            w->hide();
            w->setParent(nullptr);
        }
    }
    qDeleteAll(m_ownButtons);
    m_ownButtons.clear();
    // Detached custom views still exist, so their QPointers would not clear on their own and are
    // reset here.
    m_left = m_centre = m_right = m_backButton = nullptr;
    if (!m_top) {
        update();
        return;
    }
    // A left item takes the left slot in place of the back button. The back button appears only
    // when there is no left item, a back item was given and the top item does not hide it.
    if (BarButtonItem *left = m_top->leftBarButtonItem()) {
        m_left = buttonFor(left, false);
    } else if (m_back && !m_top->hidesBackButton()) {
        m_left = m_backButton = buttonFor(m_back, true);
    }
    if (QWidget *titleView = m_top->titleView()) {
        // The size the screen gave it, before this bar moved or narrowed it.
        if (titleView != m_sizedTitleView) {
            // The size is recorded only the first time a given title view arrives, so later
            // rebuilds use the size it came with rather than the geometry this bar gave it.
            m_sizedTitleView = titleView;
            m_titleViewSize = titleView->size();
        }
        titleView->setParent(this);
        titleView->show();
        m_centre = titleView;
    } else {
        auto *label = new Label(m_top->title(), this);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(boldSystemFontOfSize(17));
        label->setStyleSheet(QStringLiteral("color:%1;").arg(m_tint.name()));
        label->show();
        m_ownButtons.append(label);
        m_centre = label;
    }
    if (BarButtonItem *right = m_top->rightBarButtonItem())
        m_right = buttonFor(right, false);
    layoutChildren();
    update();
}

void NavigationBar::layoutChildren()
{
    const int w = width();
    if (m_left) {
        // Buttons are at least 44x30 and at most a third of the bar's width: in a bar 320 wide
        // that cap is 106.
        const QSize s = m_left->sizeHint().expandedTo(QSize(44, 30));
        m_left->setGeometry(4, (kHeight - s.height()) / 2, qMin(s.width(), w / 3), s.height());
    }
    if (m_right) {
        const QSize s = m_right->sizeHint().expandedTo(QSize(44, 30));
        const int rw = qMin(s.width(), w / 3);
        m_right->setGeometry(w - rw - 4, (kHeight - s.height()) / 2, rw, s.height());
    }
    if (m_centre) {
        // A title view keeps its own size and is centred; a plain title takes the middle. Where
        // that would run under a button it moves aside, and narrows only when the room between
        // the buttons is smaller than it.
        QSize s = m_titleViewSize;
        if (m_ownButtons.contains(m_centre) || s.isEmpty())
            s = QSize(w / 2, kHeight);
        const int from = m_left ? m_left->geometry().right() + 1 + kTitleGap : 0;
        const int to = m_right ? m_right->geometry().left() - kTitleGap : w;
        // Example: in a bar 320 wide with a plain title 160 wide, a left button ending at x 109
        // gives from = 114, and a right button at x 256 gives to = 252. The width is min(160, 138)
        // = 138, and the centred x of 91 is raised to 114. The upper bound qMax(from, to - width)
        // keeps qBound's range valid even when there is no room.
        const int width = qMax(0, qMin(s.width(), to - from));
        const int x = qBound(from, (w - width) / 2, qMax(from, to - width));
        m_centre->setGeometry(x, (kHeight - s.height()) / 2, width, s.height());
        // The centre is raised first and the buttons after it, so a button stays on top wherever
        // the two overlap.
        m_centre->raise();
    }
    if (m_left)
        m_left->raise();
    if (m_right)
        m_right->raise();
}

void NavigationBar::resizeEvent(QResizeEvent *)
{
    layoutChildren();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_background.isNull()) {
        p.drawImage(rect(), m_background);
    } else {
        // Without an image, a valid bar tint wins; otherwise the style picks either the dark fill
        // or the light fill.
        QColor fill = m_barTint.isValid() ? m_barTint
                      : m_style == BarStyle::Black ? QColor(0x22, 0x22, 0x22) : QColor(0xf7, 0xf7, 0xf7);
        p.fillRect(rect(), fill);
    }
}

NavigationBarShadow::NavigationBarShadow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationBarShadow"));
    // Clicks pass through the hairline to the content row beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void NavigationBarShadow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 40));
}

} // namespace platform
