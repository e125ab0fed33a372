#pragma once

#include "platform/mapkit/MapTypes.h"

#include <QVector>

#include <memory>

namespace platform::mapkit {

// Something drawn on the map plane under the marker views.
class Overlay
{
public:
    virtual ~Overlay() = default;
};

// A line through projected map points. The polyline keeps its own copy of the points, so
// the caller may release its buffer right after making it.
class Polyline : public Overlay
{
public:
    static std::shared_ptr<Polyline> polylineWithPoints(const MapPoint *points, int count);

    const QVector<MapPoint> &points() const { return m_points; }
    int pointCount() const { return int(m_points.size()); }

private:
    QVector<MapPoint> m_points;
};

using OverlayPtr = std::shared_ptr<Overlay>;

} // namespace platform::mapkit
