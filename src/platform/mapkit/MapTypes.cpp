/*
 * Converts between degrees and the Web Mercator plane of kWorldSize units, and gives the pixel
 * scale for a zoom level.
 */
#include "platform/mapkit/MapTypes.h"

#include <QtMath>

#include <cmath>

namespace platform::mapkit {

bool isValidCoordinate(const Coordinate &c)
{
    return std::isfinite(c.latitude) && std::isfinite(c.longitude) && c.latitude >= -90.0
        && c.latitude <= 90.0 && c.longitude >= -180.0 && c.longitude <= 180.0;
}

MapPoint mapPointForCoordinate(const Coordinate &c)
{
    // Clamping to the projection's limit keeps y within 0..kWorldSize; at the poles the logarithm
    // would be infinite.
    const double lat = qBound(-kMaxLatitude, c.latitude, kMaxLatitude);
    const double phi = qDegreesToRadians(lat);
    MapPoint p;
    p.x = (c.longitude + 180.0) / 360.0 * kWorldSize;
    p.y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / M_PI) / 2.0 * kWorldSize;
    return p;
}

Coordinate coordinateForMapPoint(const MapPoint &p)
{
    Coordinate c;
    c.longitude = p.x / kWorldSize * 360.0 - 180.0;
    const double n = M_PI * (1.0 - 2.0 * p.y / kWorldSize);
    c.latitude = qRadiansToDegrees(std::atan(std::sinh(n)));
    return c;
}

double pixelsPerMapUnit(double zoomLevel)
{
    // At zoom 0 the world is 256 pixels wide and each level doubles that; zoom 20 gives exactly 1
    // pixel per unit.
    return 256.0 * std::pow(2.0, zoomLevel) / kWorldSize;
}

} // namespace platform::mapkit
