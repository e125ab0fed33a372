/*
 * Makes a QScrollArea behave like a phone's scroll view. A fixed-size content widget holds the
 * subviews, thin indicators replace the hidden scroll bars and hide after a pause, and the content
 * can be dragged with the mouse, moved to animated offsets and paged. Offsets are the scroll bars'
 * values, and the caller's content size sets the scroll range through the content widget's size. A
 * drag runs beginDrag(), dragTo() and endDrag() in that order. Every offset change passes through
 * scrollContentsBy(), which reports didScroll and, when paging, page changes.
 */
#include "platform/ui/ScrollView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

namespace platform {

namespace {
// Pointer movement, as a Manhattan length in pixels, needed before a press becomes a drag, so a
// slight wobble during a click does not scroll.
constexpr int kDragThreshold = 8;
constexpr int kAnimationMs = 300;
constexpr int kIndicatorMs = 600;
} // namespace

// A thin rounded bar over the content, shown while scrolling.
class ScrollView::Indicator : public QWidget
{
public:
    explicit Indicator(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        // A radius of half the short side gives fully rounded ends.
        const qreal r = qMin(width(), height()) / 2.0;
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
};

ScrollView::ScrollView(QWidget *parent)
    : QScrollArea(parent)
{
    init();
}

ScrollView::ScrollView(const QRect &frame, QWidget *parent)
    : QScrollArea(parent)
{
    init();
    setGeometry(frame);
}

ScrollView::~ScrollView() = default;

void ScrollView::init()
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content widget keeps the size updateContentGeometry() gives it rather than following the
    // viewport.
    setWidgetResizable(false);
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("contentView"));
    setWidget(m_content);
    // Until a content size is set, the content matches the viewport and nothing scrolls.
    m_content->resize(viewport()->size());
    m_horizontalIndicator = new Indicator(this);
    m_verticalIndicator = new Indicator(this);
    m_indicatorTimer = new QTimer(this);
    m_indicatorTimer->setSingleShot(true);
    m_indicatorTimer->setInterval(kIndicatorMs);
    // Each scroll restarts the timer, so the indicators hide 600 ms after the last movement.
    connect(m_indicatorTimer, &QTimer::timeout, this, [this] {
        m_horizontalIndicator->hide();
        m_verticalIndicator->hide();
    });
    setBackgroundColor(Qt::transparent);
}

void ScrollView::addSubview(QWidget *view)
{
    // The subview keeps its position, now measured in content coordinates.
    const QPoint pos = view->pos();
    view->setParent(m_content);
    view->move(pos);
    view->show();
}

void ScrollView::setContentSize(const QSizeF &size)
{
    m_contentSize = size;
    updateContentGeometry();
}

void ScrollView::updateContentGeometry()
{
    // The content view is at least as large as the view so that subviews inside the view's
    // bounds show even when the content size is smaller; the scroll range follows the size.
    const QSize vp = contentsRect().size();
    // Example: a 320x480 viewport with content size 320.4x1000 gives a content widget of 321x1000;
    // a content size of 0x0 gives 320x480.
    const QSize wanted(qMax(vp.width(), int(std::ceil(m_contentSize.width()))),
                       qMax(vp.height(), int(std::ceil(m_contentSize.height()))));
    if (m_content->size() != wanted)
        m_content->resize(wanted);
}

QPointF ScrollView::contentOffset() const
{
    return QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QPointF ScrollView::maximumContentOffset() const
{
    return QPointF(horizontalScrollBar()->maximum(), verticalScrollBar()->maximum());
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    if (m_animation)
        m_animation->stop();
    // Clamped to the scroll bars' ranges: with a vertical maximum of 520, a y of -10 becomes 0 and
    // a y of 700 becomes 520.
    const QPointF target(qBound(0.0, offset.x(), qreal(horizontalScrollBar()->maximum())),
                         qBound(0.0, offset.y(), qreal(verticalScrollBar()->maximum())));
    // Not animated, hidden or already there means the offset jumps at once; an animated request
    // still reports didEndScrollingAnimation.
    if (!animated || !isVisible() || target == contentOffset()) {
        horizontalScrollBar()->setValue(int(std::lround(target.x())));
        verticalScrollBar()->setValue(int(std::lround(target.y())));
        if (animated)
            emit didEndScrollingAnimation();
        return;
    }
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(contentOffset());
    animation->setEndValue(target);
    animation->setDuration(kAnimationMs);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const QPointF p = v.toPointF();
        horizontalScrollBar()->setValue(int(std::lround(p.x())));
        verticalScrollBar()->setValue(int(std::lround(p.y())));
    });
    // The last frame sets the exact target, so rounding in the intermediate values does not leave
    // the offset off by one.
    connect(animation, &QVariantAnimation::finished, this, [this, target] {
        horizontalScrollBar()->setValue(int(std::lround(target.x())));
        verticalScrollBar()->setValue(int(std::lround(target.y())));
        emit didEndScrollingAnimation();
    });
    m_animation = animation;
    // The animation deletes itself when it finishes or is stopped.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    const QSizeF view = contentsRect().size();
    QPointF offset = contentOffset();
    // Right and bottom are checked before left and top, so a rect larger than the view ends up
    // aligned at its top-left. Example: a view 320 high at offset 0 and a rect from y 400 to 450
    // give an offset of 130.
    if (rect.right() > offset.x() + view.width())
        offset.setX(rect.right() - view.width());
    if (rect.left() < offset.x())
        offset.setX(rect.left());
    if (rect.bottom() > offset.y() + view.height())
        offset.setY(rect.bottom() - view.height());
    if (rect.top() < offset.y())
        offset.setY(rect.top());
    setContentOffset(offset, animated);
}

int ScrollView::currentPage() const
{
    const int w = contentsRect().width();
    // Example: a width of 320 and offset x 500 give 1.56, which rounds to page 2.
    return w > 0 ? int(std::lround(contentOffset().x() / w)) : 0;
}

void ScrollView::setBackgroundColor(const QColor &color)
{
    // The content view, at least as large as the viewport, paints the background; the
    // viewport itself paints nothing.
    viewport()->setAutoFillBackground(false);
    for (QWidget *w : {static_cast<QWidget *>(this), m_content}) {
        QPalette p = w->palette();
        p.setColor(QPalette::Window, color);
        w->setPalette(p);
        // A colour with zero alpha turns auto-fill off, so whatever lies under the view shows
        // through.
        w->setAutoFillBackground(color.alpha() > 0);
    }
}

void ScrollView::flashScrollIndicators()
{
    showIndicators();
}

void ScrollView::showIndicators()
{
    placeIndicators();
    m_indicatorTimer->start();
}

void ScrollView::placeIndicators()
{
    constexpr int thickness = 3;
    const QRect vp = viewport()->geometry();
    const QSize content = m_content->size();
    const QPointF offset = contentOffset();
    // An indicator shows only when its axis is enabled and the content is longer than the viewport
    // on that axis.
    const bool vertical = m_showsVertical && content.height() > vp.height();
    const bool horizontal = m_showsHorizontal && content.width() > vp.width();
    m_verticalIndicator->setVisible(vertical);
    m_horizontalIndicator->setVisible(horizontal);
    if (vertical) {
        const int len = qMax(20, vp.height() * vp.height() / content.height());
        const int range = qMax(1, content.height() - vp.height());
        // Example: a viewport 400 high over content 1600 high gives len 100 and range 1200; an
        // offset of 600 puts the indicator 150 below the viewport's top.
        const int y = vp.top() + int((vp.height() - len) * offset.y() / range);
        m_verticalIndicator->setGeometry(vp.right() - thickness - 1, y, thickness, len);
        m_verticalIndicator->raise();
    }
    if (horizontal) {
        const int len = qMax(20, vp.width() * vp.width() / content.width());
        const int range = qMax(1, content.width() - vp.width());
        const int x = vp.left() + int((vp.width() - len) * offset.x() / range);
        m_horizontalIndicator->setGeometry(x, vp.bottom() - thickness - 1, len, thickness);
        m_horizontalIndicator->raise();
    }
}

void ScrollView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    updateContentGeometry();
}

void ScrollView::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    showIndicators();
    emit didScroll(contentOffset());
    // Page changes are reported here only outside a drag and a running animation; endDrag() and
    // the wheel handler report them through snapToPage().
    if (m_paging && !m_dragging && (!m_animation || m_animation->state() != QAbstractAnimation::Running)) {
        const int page = currentPage();
        if (page != m_lastPage) {
            m_lastPage = page;
            emit pageChanged(page);
        }
    }
}

bool ScrollView::focusNextPrevChild(bool next)
{
    // A phone's scroll view does not follow the focus: when a focused control is hidden,
    // the focus moves on without scrolling the content to the next control.
    return QWidget::focusNextPrevChild(next);
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        // An ignored wheel event goes on to the parent widget.
        event->ignore();
        return;
    }
    QScrollArea::wheelEvent(event);
    // Each wheel step is followed by a snap to the nearest page.
    if (m_paging)
        snapToPage();
}

void ScrollView::beginDrag(const QPoint &globalPos)
{
    if (m_animation)
        m_animation->stop();
    m_pressed = true;
    m_dragging = false;
    m_pressPos = globalPos;
    m_pressOffset = contentOffset();
}

bool ScrollView::dragTo(const QPoint &globalPos)
{
    if (!m_pressed)
        return false;
    const QPoint delta = globalPos - m_pressPos;
    if (!m_dragging && delta.manhattanLength() >= kDragThreshold)
        m_dragging = true;
    // The offset comes from the press offset less the total movement, so the content follows the
    // pointer: moving 50 up from offset 100 gives 150.
    if (m_dragging)
        setContentOffset(m_pressOffset - QPointF(delta), false);
    return m_dragging;
}

void ScrollView::endDrag()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        emit didEndDragging();
        if (m_paging)
            snapToPage();
    }
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    if (!m_scrollEnabled || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Global coordinates are used because the content moves under the pointer during the drag.
    beginDrag(event->globalPosition().toPoint());
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    dragTo(event->globalPosition().toPoint());
    event->accept();
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed) {
        event->ignore();
        return;
    }
    endDrag();
    event->accept();
}

void ScrollView::snapToPage()
{
    const int w = contentsRect().width();
    if (w <= 0)
        return;
    // Example: content 1000 wide with a page width of 320 gives ceil(3.125) = 4 pages, so the page
    // is bounded to 0 through 3.
    const int pages = qMax(1, int(std::ceil(qreal(m_content->width()) / w)));
    const int page = qBound(0, currentPage(), pages - 1);
    // The snap animates only while the view is visible; otherwise it jumps.
    setContentOffset(QPointF(page * w, contentOffset().y()), isVisible());
    if (page != m_lastPage) {
        m_lastPage = page;
        emit pageChanged(page);
    }
}

} // namespace platform
