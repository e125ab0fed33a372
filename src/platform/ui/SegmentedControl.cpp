/*
 * Draws a row of equal-width segments and turns presses into taps. A press records the segment
 * under the mouse, and the release counts as a tap only over that same segment; the tap then goes
 * through tapSegment, the same path a tap from code takes. m_items and m_disabled are kept the
 * same length by every method that adds or clears segments, and m_selected and m_pressed both use
 * kNoSegment for none. Title, colour, style and selection changes only repaint; font and
 * segment-count changes also ask for a new size hint.
 */
#include "platform/ui/SegmentedControl.h"

#include "platform/ui/Fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

SegmentedControl::SegmentedControl(const QStringList &items, QWidget *parent)
    : QWidget(parent), m_items(items), m_font(systemFontOfSize(13))
{
    // One flag per segment, all enabled at first; segment indexes are checked against this list's
    // length, so it must grow with m_items.
    m_disabled.fill(false, m_items.size());
    setAttribute(Qt::WA_Hover);
}

void SegmentedControl::setTitle(const QString &title, int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    m_items[index] = title;
    update();
}

void SegmentedControl::insertSegmentWithTitle(const QString &title, int index)
{
    // Out-of-range indexes are clamped, so -5 inserts at the front and a very large index appends.
    index = qBound(0, index, int(m_items.size()));
    m_items.insert(index, title);
    m_disabled.insert(index, false);
    // Keeps the same title selected: with segment 1 selected, inserting at 0 or 1 moves the
    // selection to 2; kNoSegment is -1 and stays below any clamped index.
    if (m_selected >= index)
        ++m_selected;
    updateGeometry();
    update();
}

void SegmentedControl::removeAllSegments()
{
    m_items.clear();
    m_disabled.clear();
    m_selected = kNoSegment;
    update();
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    // Anything out of range, such as -2 or numberOfSegments(), clears the selection; no signal is
    // emitted either way.
    if (index < kNoSegment || index >= m_items.size())
        index = kNoSegment;
    if (m_selected == index)
        return;
    m_selected = index;
    update();
}

void SegmentedControl::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

void SegmentedControl::setTitleFont(const QFont &font)
{
    m_font = font;
    updateGeometry();
    update();
}

void SegmentedControl::setSegmentedControlStyle(Style style)
{
    m_style = style;
    update();
}

void SegmentedControl::setEnabledForSegmentAtIndex(bool enabled, int index)
{
    if (index < 0 || index >= m_disabled.size())
        return;
    m_disabled[index] = !enabled;
    update();
}

bool SegmentedControl::isEnabledForSegmentAtIndex(int index) const
{
    return index >= 0 && index < m_disabled.size() && !m_disabled.at(index);
}

QRect SegmentedControl::segmentRect(int index) const
{
    const int n = numberOfSegments();
    if (index < 0 || index >= n)
        return {};
    // Integer division spreads the remainder without gaps: a 100-wide control with 3 segments gets
    // edges 0, 33, 66 and 100, so widths 33, 33 and 34.
    const int x0 = width() * index / n;
    const int x1 = width() * (index + 1) / n;
    return QRect(x0, 0, x1 - x0, height());
}

int SegmentedControl::segmentAt(const QPoint &pos) const
{
    for (int i = 0; i < numberOfSegments(); ++i) {
        if (segmentRect(i).contains(pos))
            return i;
    }
    return kNoSegment;
}

void SegmentedControl::tapSegment(int index)
{
    // A disabled control or disabled segment ignores the tap entirely, momentary or not.
    if (!isEnabled() || !isEnabledForSegmentAtIndex(index))
        return;
    // Momentary controls report the tap but leave the selection and the drawing as they were.
    if (m_momentary) {
        emit valueChanged(index);
        return;
    }
    // Tapping the segment that is already selected emits nothing.
    if (index == m_selected)
        return;
    m_selected = index;
    update();
    emit valueChanged(index);
}

QSize SegmentedControl::sizeHint() const
{
    const QFontMetrics fm(m_font);
    int widest = 0;
    for (const QString &item : m_items)
        widest = qMax(widest, fm.horizontalAdvance(item));
    // Every segment is as wide as the widest title plus 20, and an empty control is still sized as
    // one segment; the height is never below 29.
    return {qMax(1, int(m_items.size())) * (widest + 20), qMax(29, fm.height() + 10)};
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    // A press outside every segment stores kNoSegment, so the release that follows taps nothing.
    m_pressed = segmentAt(event->position().toPoint());
    update();
    event->accept();
}

void SegmentedControl::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = kNoSegment;
    update();
    // Releasing over a different segment cancels the tap; the pressed highlight is cleared either
    // way.
    if (pressed != kNoSegment && segmentAt(event->position().toPoint()) == pressed)
        tapSegment(pressed);
    event->accept();
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel puts the 1-pixel outline on pixel centres, so it is drawn sharp
    // instead of spread over two pixels.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Bar style has square corners; the other styles round them by 4.
    const qreal radius = m_style == Style::Bar ? 0 : 4;
    QPainterPath outline;
    outline.addRoundedRect(frame, radius, radius);
    const QColor tint = isEnabled() ? m_tint : QColor(180, 180, 180);

    p.fillPath(outline, Qt::white);
    p.save();
    // Clipping to the outline keeps the segment fills inside the rounded corners.
    p.setClipPath(outline);
    for (int i = 0; i < numberOfSegments(); ++i) {
        const QRect r = segmentRect(i);
        if (i == m_selected)
            p.fillRect(r, tint);
        else if (i == m_pressed) {
            QColor light = tint;
            light.setAlphaF(0.15);
            p.fillRect(r, light);
        }
    }
    p.restore();

    p.setPen(QPen(tint, 1));
    p.drawPath(outline);
    // Dividers go only between segments, at the left edge of each segment from the second on.
    for (int i = 1; i < numberOfSegments(); ++i) {
        const qreal x = segmentRect(i).left() + 0.5;
        p.drawLine(QPointF(x, frame.top()), QPointF(x, frame.bottom()));
    }

    p.setFont(m_font);
    for (int i = 0; i < numberOfSegments(); ++i) {
        // White text on the filled selected segment and tint text elsewhere; disabled segments
        // fade their text to 40%.
        QColor text = i == m_selected ? QColor(Qt::white) : tint;
        if (!isEnabledForSegmentAtIndex(i))
            text.setAlphaF(0.4);
        p.setPen(text);
        p.drawText(segmentRect(i), Qt::AlignCenter, m_items.at(i));
    }
}

} // namespace platform
