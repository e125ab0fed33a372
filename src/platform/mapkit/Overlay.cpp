/*
 * Builds polylines from a caller's array of projected map points.
 */
#include "platform/mapkit/Overlay.h"

namespace platform::mapkit {

std::shared_ptr<Polyline> Polyline::polylineWithPoints(const MapPoint *points, int count)
{
    auto line = std::make_shared<Polyline>();
    // A null array, or a count of zero or less, gives an empty polyline rather than a failure;
    // otherwise the points are copied.
    if (points && count > 0)
        line->m_points = QVector<MapPoint>(points, points + count);
    return line;
}

} // namespace platform::mapkit
