/*
 * Draws one map marker view as its image and reports taps and geometry changes to the map.
 * PinAnnotationView paints a default red pin and shifts it so its tip rests on the point.
 */
#include "platform/mapkit/AnnotationView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform::mapkit {

AnnotationView::AnnotationView(AnnotationPtr annotation, const QString &reuseIdentifier, QWidget *parent)
    : QWidget(parent)
    , m_annotation(std::move(annotation))
    , m_reuseIdentifier(reuseIdentifier)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A 1 by 1 size keeps the view from being zero-sized before an image arrives; a null image
    // returns it to this size.
    resize(1, 1);
}

void AnnotationView::setAnnotation(AnnotationPtr annotation)
{
    m_annotation = std::move(annotation);
    emit geometryNeeded();
    update();
}

void AnnotationView::setImage(const QImage &image)
{
    m_image = image;
    // The view takes the image's size in logical units: a 44 by 64 image at ratio 2 gives a 22 by
    // 32 view. A non-positive ratio counts as 1.
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    resize(image.isNull() ? QSize(1, 1) : (QSizeF(image.size()) / ratio).toSize());
    // geometryNeeded lets the map place the view again after its size or offset changes.
    emit geometryNeeded();
    update();
}

void AnnotationView::setCenterOffset(const QPointF &offset)
{
    m_centerOffset = offset;
    emit geometryNeeded();
}

void AnnotationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawContent(painter);
}

void AnnotationView::drawContent(QPainter &painter)
{
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_image);
    }
}

void AnnotationView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void AnnotationView::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs a left press on this view and a left release inside it. Dragging out before the
    // release cancels the tap.
    if (m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped(this);
    m_pressed = false;
    event->accept();
}

PinAnnotationView::PinAnnotationView(AnnotationPtr annotation, QWidget *parent)
    : AnnotationView(std::move(annotation), QString(), parent)
{
    // The pin image makes the view 22 by 32. The centre offset of -16 below lifts the image so its
    // tip, at y 31, falls on the point.
    const QImage pin = pinImage();
    setImage(pin);
    // The pin's tip, not its middle, sits on the point.
    setCenterOffset(QPointF(0, -pin.height() / 2.0));
    setCanShowCallout(true);
}

QImage PinAnnotationView::pinImage()
{
    QImage image(22, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath pin;
    // The outline starts at the tip, curves up the left side, arcs over the top of a 20-wide
    // circle and curves back down to the tip. The white dot marks the circle's centre.
    pin.moveTo(11, 31);
    pin.cubicTo(4, 20, 1, 15, 1, 10);
    pin.arcTo(QRectF(1, 0, 20, 20), 180, -180);
    pin.cubicTo(21, 15, 18, 20, 11, 31);
    p.setPen(QPen(QColor(150, 20, 20), 1.2));
    p.setBrush(QColor(220, 50, 47));
    p.drawPath(pin);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(11, 10), 4, 4);
    return image;
}

} // namespace platform::mapkit
