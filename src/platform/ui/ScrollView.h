#pragma once

#include <QPointF>
#include <QPointer>
#include <QScrollArea>
#include <QSizeF>

class QTimer;
class QVariantAnimation;

namespace platform {

// A scrolling view: subviews are placed in content coordinates on contentView() (or through
// addSubview) and scroll together; the content size sets how far. It scrolls by wheel, by
// dragging the content with the mouse and from code, and shows thin indicators while
// scrolling instead of scroll bars.
class ScrollView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget *parent = nullptr);
    ScrollView(const QRect &frame, QWidget *parent);
    ~ScrollView() override;

    QWidget *contentView() const { return m_content; }
    // Puts the view on the content, at its current position in content coordinates.
    void addSubview(QWidget *view);

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const;
    void setContentOffset(const QPointF &offset, bool animated = false);
    // Scrolls the least distance that shows the rectangle (content coordinates).
    void scrollRectToVisible(const QRectF &rect, bool animated);
    // The largest offset the content allows.
    QPointF maximumContentOffset() const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool enabled) { m_paging = enabled; }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows) { m_showsHorizontal = shows; }
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows) { m_showsVertical = shows; }
    void flashScrollIndicators();
    bool isDragging() const { return m_dragging; }

    // With paging, the page shown: the offset divided by the view's width, rounded.
    int currentPage() const;

    void setBackgroundColor(const QColor &color);

signals:
    void didScroll(const QPointF &contentOffset);
    void didEndDragging();
    void didEndScrollingAnimation();
    void pageChanged(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool focusNextPrevChild(bool next) override;
    // Dragging the content, in global coordinates; dragTo answers whether the press has
    // become a drag (it moved far enough).
    void beginDrag(const QPoint &globalPos);
    bool dragTo(const QPoint &globalPos);
    void endDrag();

private:
    class Indicator;
    void init();
    void updateContentGeometry();
    void showIndicators();
    void placeIndicators();
    void snapToPage();

    QWidget *m_content = nullptr;
    QSizeF m_contentSize;
    bool m_scrollEnabled = true;
    bool m_paging = false;
    bool m_showsHorizontal = true;
    bool m_showsVertical = true;
    bool m_dragging = false;
    bool m_pressed = false;
    QPoint m_pressPos;
    QPointF m_pressOffset;
    int m_lastPage = 0;
    Indicator *m_horizontalIndicator = nullptr;
    Indicator *m_verticalIndicator = nullptr;
    QTimer *m_indicatorTimer = nullptr;
    QPointer<QVariantAnimation> m_animation;
};

} // namespace platform
