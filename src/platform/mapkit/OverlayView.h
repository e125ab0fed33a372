#pragma once

#include "platform/mapkit/Overlay.h"

#include <QColor>

#include <functional>
#include <memory>

class QPainter;

namespace platform::mapkit {

// Draws one overlay; the map view asks its delegate for one per overlay.
class OverlayView
{
public:
    explicit OverlayView(OverlayPtr overlay) : m_overlay(std::move(overlay)) {}
    virtual ~OverlayView() = default;
    OverlayPtr overlay() const { return m_overlay; }

    using Projector = std::function<QPointF(const MapPoint &)>;
    virtual void draw(QPainter &painter, const Projector &toScreen) const = 0;

private:
    OverlayPtr m_overlay;
};

// A polyline stroked in the stroke colour over a wider casing in the fill colour (a line
// has no inside to fill).
class PolylineView : public OverlayView
{
public:
    explicit PolylineView(std::shared_ptr<Polyline> polyline);

    QColor fillColor;
    QColor strokeColor{Qt::blue};
    double lineWidth = 1.0;

    std::shared_ptr<Polyline> polyline() const;
    void draw(QPainter &painter, const Projector &toScreen) const override;
};

} // namespace platform::mapkit
