#pragma once

#include <QMetaType>
#include <QPointF>

namespace platform::mapkit {

// A geographic coordinate in degrees.
struct Coordinate {
    double latitude = 0.0;
    double longitude = 0.0;
};

// A point of the Web Mercator plane. The whole world spans kWorldSize units on both
// axes; x grows eastwards from the antimeridian, y southwards from the northern edge.
struct MapPoint {
    double x = 0.0;
    double y = 0.0;
};

inline constexpr double kWorldSize = 268435456.0;   // 256 * 2^20
inline constexpr double kMaxLatitude = 85.05112877980659;

bool isValidCoordinate(const Coordinate &coordinate);
MapPoint mapPointForCoordinate(const Coordinate &coordinate);
Coordinate coordinateForMapPoint(const MapPoint &point);
// Screen pixels per map unit at a zoom level (tiles of 256 pixels).
double pixelsPerMapUnit(double zoomLevel);

} // namespace platform::mapkit
