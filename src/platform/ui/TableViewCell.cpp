/*
 * Builds a table row from a content view holding an image and two labels, styles them by cell
 * style, and lays them out to the left of any accessory. It paints the background or highlight, a
 * drawn accessory mark and a bottom separator. Mouse press, move and release either drag the
 * owning table or end as a tap reported through cellTapped. The table sets m_table as a friend;
 * while it is null the cell still highlights but reports no taps. layoutSubviews reruns on resize,
 * on accessory or separator changes and on content view layout requests.
 */
#include "platform/ui/TableViewCell.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
// kMargin is the left inset of the image and text and the right gap of an accessory view;
// kAccessoryWidth is the space kept on the right for a drawn mark.
constexpr int kMargin = 15;
constexpr int kAccessoryWidth = 33;
const QColor kHighlight(217, 217, 217);
} // namespace

TableViewCell::TableViewCell(CellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent), m_style(style), m_reuseIdentifier(reuseIdentifier)
{
    setObjectName(QStringLiteral("TableViewCell"));
    resize(320, 44);
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    // Lets eventFilter relayout when the content view asks for a layout.
    m_contentView->installEventFilter(this);
    m_imageView = new QLabel(m_contentView);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setAlignment(Qt::AlignCenter);
    m_textLabel = new Label(m_contentView);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_detailLabel = new Label(m_contentView);
    m_detailLabel->setObjectName(QStringLiteral("detailTextLabel"));

    switch (style) {
    case CellStyle::Default:
        m_textLabel->setFont(systemFontOfSize(18));
        m_detailLabel->hide();
        break;
    case CellStyle::Value1:
        m_textLabel->setFont(systemFontOfSize(18));
        m_detailLabel->setFont(systemFontOfSize(18));
        m_detailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailLabel->setStyleSheet(QStringLiteral("color:rgb(142,142,147);"));
        break;
    case CellStyle::Value2:
        m_textLabel->setFont(boldSystemFontOfSize(12));
        m_textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_textLabel->setStyleSheet(QStringLiteral("color:rgb(0,122,255);"));
        m_detailLabel->setFont(systemFontOfSize(15));
        break;
    case CellStyle::Subtitle:
        m_textLabel->setFont(systemFontOfSize(18));
        m_detailLabel->setFont(systemFontOfSize(12));
        break;
    }
    // First layout at the 320x44 default size; resizeEvent lays out again at the real size.
    layoutSubviews();
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessory = type;
    layoutSubviews();
    update();
}

void TableViewCell::setAccessoryView(QWidget *view)
{
    // The old view is deleted only when a different one replaces it, so setting the same view
    // twice keeps it alive.
    if (m_accessoryView && m_accessoryView != view)
        delete m_accessoryView.data();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

// The animated flag is unused; the early return skips a repaint when nothing changes.
void TableViewCell::setSelected(bool selected, bool)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

void TableViewCell::setBackgroundColor(const QColor &color)
{
    m_background = color;
    update();
}

void TableViewCell::setTintColor(const QColor &color)
{
    m_tint = color;
    update();
}

// Only the state flags are cleared; texts, image and accessory stay as they were, so the data
// source must set them again.
void TableViewCell::prepareForReuse()
{
    m_selected = false;
    m_highlighted = false;
    m_pressed = false;
    update();
}

void TableViewCell::setSeparator(bool visible, const QColor &color, int leftInset)
{
    m_separatorVisible = visible;
    m_separatorColor = color;
    m_separatorInset = leftInset;
    layoutSubviews();
    update();
}

void TableViewCell::layoutSubviews()
{
    // Right edge of the content view. At width 320, a 22-wide accessory view moves to x 283 and
    // right becomes 278; with only an accessory type, right is 287.
    int right = width();
    if (m_accessoryView) {
        const QSize s = m_accessoryView->size();
        m_accessoryView->move(width() - kMargin - s.width(), (height() - s.height()) / 2);
        right = m_accessoryView->x() - 5;
    } else if (m_accessory != AccessoryType::None) {
        right = width() - kAccessoryWidth;
    }
    // The separator keeps its line: a content view with a background would cover it.
    m_contentView->setGeometry(0, 0, qMax(0, right), height() - (m_separatorVisible ? 1 : 0));

    // w already excludes the accessory, so the text never runs under it.
    const int w = m_contentView->width();
    const int h = height();
    int x = kMargin;
    const QPixmap pix = m_imageView->pixmap();
    if (!pix.isNull()) {
        const QSize ps = pix.deviceIndependentSize().toSize();
        m_imageView->setGeometry(kMargin, (h - ps.height()) / 2, ps.width(), ps.height());
        // Text starts one margin past the image: a 29-wide image spans x 15 to 43, so x becomes
        // 59.
        x = m_imageView->geometry().right() + 1 + kMargin;
    } else {
        // Without an image the view has zero width and the text starts at kMargin.
        m_imageView->setGeometry(kMargin, 0, 0, h);
    }
    const int textWidth = qMax(0, w - x - kMargin);
    switch (m_style) {
    case CellStyle::Default:
        m_textLabel->setGeometry(x, 0, textWidth, h);
        break;
    case CellStyle::Value1:
        m_textLabel->setGeometry(x, 0, textWidth, h);
        // Both labels share one rect; the detail label's right alignment from the constructor puts
        // it at the far end.
        m_detailLabel->setGeometry(x, 0, textWidth, h);
        break;
    case CellStyle::Value2: {
        // Value2 uses a fixed 67-pixel title column and a 6-pixel gap: with textWidth 275 the
        // detail starts at x+73 and is 202 wide.
        const int labelWidth = 67;
        m_textLabel->setGeometry(x, 0, labelWidth, h);
        m_detailLabel->setGeometry(x + labelWidth + 6, 0, qMax(0, textWidth - labelWidth - 6), h);
        break;
    }
    case CellStyle::Subtitle: {
        // Centres a 44-tall two-line block: at h 60, top is 12, the text spans 12 to 34 and the
        // detail 34 to 49; below 44, top stays 4.
        const int top = qMax(0, (h - 44) / 2) + 4;
        m_textLabel->setGeometry(x, top, textWidth, 22);
        m_detailLabel->setGeometry(x, top + 22, textWidth, 15);
        break;
    }
    }
}

void TableViewCell::resizeEvent(QResizeEvent *)
{
    layoutSubviews();
}

bool TableViewCell::eventFilter(QObject *watched, QEvent *event)
{
    // A new image changes where the texts start.
    if (watched == m_contentView && event->type() == QEvent::LayoutRequest)
        layoutSubviews();
    return QWidget::eventFilter(watched, event);
}

void TableViewCell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Every selection style except None lights with the same grey.
    const bool lit = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyle::None;
    p.fillRect(rect(), lit ? kHighlight : m_background);

    p.setRenderHint(QPainter::Antialiasing);
    // A custom accessory view replaces the mark; Checkmark uses the tint colour, while every other
    // non-None type draws a grey chevron.
    if (!m_accessoryView && m_accessory != AccessoryType::None) {
        const qreal cx = width() - kMargin - 4;
        const qreal cy = height() / 2.0;
        if (m_accessory == AccessoryType::Checkmark) {
            p.setPen(QPen(m_tint, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(cx - 10, cy), QPointF(cx - 5, cy + 5), QPointF(cx + 4, cy - 6)}));
        } else {
            p.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(cx - 3, cy - 6), QPointF(cx + 3, cy), QPointF(cx - 3, cy + 6)}));
        }
    }
    if (m_separatorVisible) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QPen(m_separatorColor, 0));
        // Drawn on the bottom pixel row, which the content view leaves uncovered.
        p.drawLine(m_separatorInset, height() - 1, width(), height() - 1);
    }
}

void TableViewCell::mousePressEvent(QMouseEvent *event)
{
    // Other buttons are ignored so the event can pass to the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    m_dragging = false;
    if (!m_table || m_table->allowsSelection())
        setHighlighted(true);
    // Scrolling starts at the press; once dragTo returns true, the press counts as a drag.
    if (m_table && m_table->isScrollEnabled())
        m_table->beginDrag(event->globalPosition().toPoint());
    event->accept();
}

void TableViewCell::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    // A press that moves on scrolls the table instead of choosing the row.
    if (m_table && m_table->isScrollEnabled() && m_table->dragTo(event->globalPosition().toPoint()))
        m_dragging = true;
    // Moving back inside does not restore the highlight, since no move sets it again.
    if (m_dragging || !rect().contains(event->position().toPoint()))
        setHighlighted(false);
    event->accept();
}

void TableViewCell::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    setHighlighted(false);
    event->accept();
    // The drag flag is read before it is reset; endDrag runs on every release, but only an
    // undragged release inside the cell becomes a tap.
    const bool dragged = m_dragging;
    m_dragging = false;
    if (m_table)
        m_table->endDrag();
    if (!dragged && rect().contains(event->position().toPoint()) && m_table)
        m_table->cellTapped(this);
}

} // namespace platform
