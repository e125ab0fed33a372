#pragma once

#include "platform/widgets/LazyImage.h"

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace platform {

// A row of pictures shown one page at a time: swiped by hand, advanced by a timer,
// with page dots and optional titles. Paging wraps around at both ends. A named picture is
// decoded when its page is about to be shown, at the size the carousel draws it.
class ImageCarousel : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultInterval = 4000;   // ms

    explicit ImageCarousel(const QRect &frame, QWidget *parent = nullptr);

    void setImages(const QList<LazyImage> &images, const QStringList &titles = {});
    int count() const { return int(m_images.size()); }
    const LazyImage &picture(int page) const { return m_images.at(page); }
    QStringList titles() const { return m_titles; }

    int currentPage() const { return m_page; }
    void setCurrentPage(int page, bool animated = false);
    void showNext() { setCurrentPage(m_page + 1, true); }
    void showPrevious() { setCurrentPage(m_page - 1, true); }

    // Interval of the automatic advance; 0 stops it.
    void setAutoScrollInterval(int ms);
    int autoScrollInterval() const { return m_interval; }
    bool isAutoScrolling() const { return m_timer.isActive(); }

    // Called with the page's index when a picture is tapped; none by default.
    void setTapHandler(std::function<void(int)> handler) { m_tap = std::move(handler); }

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int wrap(int page) const;
    const QImage &pageImage(int page);
    void restartTimer();

    QList<LazyImage> m_images;
    QStringList m_titles;
    int m_page = 0;
    qreal m_offset = 0;   // horizontal shift of the shown page while dragging or sliding
    int m_interval = kDefaultInterval;
    QTimer m_timer;
    QVariantAnimation m_slide;
    std::function<void(int)> m_tap;
    QPointF m_pressPos;
    bool m_pressed = false;
    bool m_dragging = false;
};

} // namespace platform
