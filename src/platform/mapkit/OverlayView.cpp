/*
 * Draws a polyline overlay by projecting each map point to the screen and stroking the resulting
 * path, with an optional wider casing underneath.
 */
#include "platform/mapkit/OverlayView.h"

#include <QPainter>
#include <QPainterPath>

namespace platform::mapkit {

PolylineView::PolylineView(std::shared_ptr<Polyline> polyline)
    : OverlayView(std::move(polyline))
{
}

std::shared_ptr<Polyline> PolylineView::polyline() const
{
    // static_pointer_cast does no check; it relies on the constructor accepting only a Polyline.
    return std::static_pointer_cast<Polyline>(overlay());
}

void PolylineView::draw(QPainter &painter, const Projector &toScreen) const
{
    const auto line = polyline();
    // With fewer than two points there is no segment, so nothing is drawn.
    if (!line || line->pointCount() < 2)
        return;
    QPainterPath path;
    path.moveTo(toScreen(line->points().first()));
    for (int i = 1; i < line->pointCount(); ++i)
        path.lineTo(toScreen(line->points().at(i)));
    // save and restore leave the painter's pen, brush and hints unchanged for whatever is drawn
    // next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // The casing is drawn first and two units wider than the stroke, so one unit shows on each
    // side: with lineWidth 3 the casing is 5. An invalid or fully transparent fill colour skips
    // it.
    if (fillColor.isValid() && fillColor.alpha() > 0) {
        painter.setPen(QPen(fillColor, lineWidth + 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
    }
    painter.setPen(QPen(strokeColor, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.restore();
}

} // namespace platform::mapkit
