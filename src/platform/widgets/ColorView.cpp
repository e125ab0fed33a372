/*
 * Two ways to show a flat colour. One is a palette helper that fills any widget's background. The
 * other is a widget that paints one colour, square or with rounded corners.
 */
#include "platform/widgets/ColorView.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

void setBackgroundColor(QWidget *widget, const QColor &color)
{
    // Alpha 0 only turns auto-fill off and leaves the palette unchanged, so the parent shows
    // through.
    if (color.alpha() == 0) {
        widget->setAutoFillBackground(false);
        return;
    }
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, color);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

ColorView::ColorView(const QColor &color, qreal cornerRadius, QWidget *parent)
    : QWidget(parent), m_color(color), m_radius(cornerRadius)
{
}

void ColorView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A radius of zero or less fills the plain rectangle without antialiasing.
    if (m_radius <= 0) {
        p.fillRect(rect(), m_color);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    p.fillPath(path, m_color);
}

} // namespace platform
