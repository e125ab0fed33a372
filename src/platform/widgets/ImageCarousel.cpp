/*
 * Shows one page of a wrapping list of pictures at a time. It draws the page shifted by m_offset,
 * which a drag sets directly and m_slide animates back to zero. setCurrentPage turns pages: it
 * wraps the index, starts the slide from the side the step came from, restarts the auto-advance
 * timer and emits pageChanged. The mouse handlers tell a tap from a swipe by distance. A release
 * under 10 points from the press without a drag is a tap, a horizontal move of 40 or more turns
 * the page, and anything in between slides back.
 */
#include "platform/widgets/ImageCarousel.h"

#include "platform/ui/Fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
constexpr int kSwipeDistance = 40;
constexpr int kTapSlop = 10;
constexpr int kDotSize = 6;
constexpr int kDotGap = 6;

// Crops the centre of the image to the target's aspect ratio: a 400 x 300 image into a 200 x 200
// target takes the 300 x 300 square from x = 50.
void drawFilled(QPainter &p, const QImage &image, const QRectF &target)
{
    if (image.isNull())
        return;
    const QSizeF source = image.size();
    const QSizeF shown = target.size().scaled(source, Qt::KeepAspectRatio);
    p.drawImage(target, image,
                QRectF((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2, shown.width(),
                       shown.height()));
}
} // namespace

ImageCarousel::ImageCarousel(const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setGeometry(frame);
    connect(&m_timer, &QTimer::timeout, this, [this] { showNext(); });
    m_slide.setDuration(250);
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_offset = v.toReal();
        update();
    });
}

void ImageCarousel::setImages(const QList<LazyImage> &images, const QStringList &titles)
{
    m_images = images;
    m_titles = titles;
    m_page = 0;
    m_offset = 0;
    restartTimer();
    update();
}

int ImageCarousel::wrap(int page) const
{
    const int n = count();
    // Python-style modulo so negatives wrap too: with 3 pages, -1 gives 2 and 3 gives 0; an empty
    // list always gives 0.
    return n == 0 ? 0 : ((page % n) + n) % n;
}

const QImage &ImageCarousel::pageImage(int page)
{
    return m_images[wrap(page)].imageToFill(size(), devicePixelRatioF());
}

void ImageCarousel::setCurrentPage(int page, bool animated)
{
    if (count() == 0)
        return;
    const int target = wrap(page);
    // Taken from the unwrapped page so that showNext on the last page (2 of 3, asking for 3)
    // counts as forward even though the target wraps to 0.
    const int step = page - m_page;
    const bool changed = target != m_page;
    m_page = target;
    m_slide.stop();
    // Asks for the new page's picture before painting needs it; the result is not used here.
    pageImage(target);
    if (animated && changed && isVisible()) {
        // Slide in from the side the new page comes from.
        m_slide.setStartValue(m_offset + (step > 0 ? width() : -width()));
        m_slide.setEndValue(0.0);
        m_slide.start();
    } else {
        // Unanimated, unchanged or hidden: jump straight to the page.
        m_offset = 0;
    }
    restartTimer();
    update();
    // Emitted only when the wrapped index differs, so asking for the shown page, or the next one
    // with a single picture, emits nothing.
    if (changed)
        emit pageChanged(m_page);
}

void ImageCarousel::setAutoScrollInterval(int ms)
{
    // A negative interval is clamped to 0, which stops auto-advance.
    m_interval = qMax(0, ms);
    restartTimer();
}

void ImageCarousel::restartTimer()
{
    m_timer.stop();
    // Runs only with a positive interval and at least two pictures, and every call starts a full
    // interval again, so a manual turn postpones the next automatic one.
    if (m_interval > 0 && count() > 1)
        m_timer.start(m_interval);
}

void ImageCarousel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0xe9, 0xe9, 0xe9));
    if (count() == 0)
        return;
    // A positive offset uncovers the left side, so the previous page is drawn there; a negative
    // one shows the next page on the right.
    const QRectF page(m_offset, 0, width(), height());
    drawFilled(p, pageImage(m_page), page);
    if (m_offset > 0)
        drawFilled(p, pageImage(m_page - 1), page.translated(-width(), 0));
    else if (m_offset < 0)
        drawFilled(p, pageImage(m_page + 1), page.translated(width(), 0));

    // Titles match pictures by index; a page without one gets no dark strip.
    const QString title = m_page < m_titles.size() ? m_titles.at(m_page) : QString();
    const int stripHeight = 22;
    if (!title.isEmpty()) {
        const QRect strip(0, height() - stripHeight, width(), stripHeight);
        p.fillRect(strip, QColor(0, 0, 0, 110));
        p.setPen(Qt::white);
        p.setFont(fontWithSize(font(), 13));
        // The right inset keeps the text clear of the dots: 3 pages reserve 3 * (6 + 6) + 8 = 44
        // points.
        p.drawText(strip.adjusted(8, 0, -(count() * (kDotSize + kDotGap) + 8), 0), Qt::AlignVCenter | Qt::AlignLeft,
                   title);
    }
    if (count() > 1) {
        const int total = count() * kDotSize + (count() - 1) * kDotGap;
        // Dots are centred when there is no title, otherwise right-aligned 8 points in; 3 dots
        // span 3 * 6 + 2 * 6 = 30 points.
        int x = title.isEmpty() ? (width() - total) / 2 : width() - total - 8;
        // Centres the dots vertically in the 22-point strip band, whether or not the strip is
        // drawn.
        const int y = height() - stripHeight / 2 - kDotSize / 2;
        p.setPen(Qt::NoPen);
        for (int i = 0; i < count(); ++i) {
            p.setBrush(i == m_page ? QColor(Qt::white) : QColor(255, 255, 255, 120));
            p.drawEllipse(QRectF(x, y, kDotSize, kDotSize));
            x += kDotSize + kDotGap;
        }
    }
}

void ImageCarousel::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_dragging = false;
    m_pressPos = event->position();
    // Freezes any slide at its current offset and pauses auto-advance until the release restarts
    // it.
    m_slide.stop();
    m_timer.stop();
}

void ImageCarousel::mouseMoveEvent(QMouseEvent *event)
{
    // With fewer than two pictures there is nothing to drag to, so the offset stays at 0.
    if (!m_pressed || count() < 2)
        return;
    const qreal dx = event->position().x() - m_pressPos.x();
    if (qAbs(dx) > kTapSlop && !m_dragging) {
        m_dragging = true;
        // Both neighbours may come into view while the finger moves.
        pageImage(m_page - 1);
        pageImage(m_page + 1);
    }
    if (m_dragging) {
        // The page follows the pointer one to one from the press point.
        m_offset = dx;
        update();
    }
}

void ImageCarousel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    const QPointF d = event->position() - m_pressPos;
    // Measured with the Manhattan distance, so a small diagonal wobble still counts as a tap.
    if (!m_dragging && d.manhattanLength() < kTapSlop) {
        m_offset = 0;
        restartTimer();
        update();
        if (m_tap && count() > 0)
            m_tap(m_page);
        return;
    }
    m_dragging = false;
    // Dragging left by 40 or more shows the next page; right shows the previous one.
    if (d.x() <= -kSwipeDistance) {
        setCurrentPage(m_page + 1, true);
    } else if (d.x() >= kSwipeDistance) {
        setCurrentPage(m_page - 1, true);
    } else {
        // Not far enough: slide back.
        m_slide.setStartValue(m_offset);
        m_slide.setEndValue(0.0);
        m_slide.start();
        // The turn branches restart the timer inside setCurrentPage; this one does it here.
        restartTimer();
    }
}

} // namespace platform
