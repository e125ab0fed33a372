#pragma once

#include "platform/mapkit/SearchTypes.h"

#include <QByteArray>

namespace platform::mapkit {

// Reading the map service's answers.
//
// Places (Nominatim style): GET <service>/search?q=&city=&format=jsonv2&limit=&page=
//   200 with a JSON array of {"name", "display_name", "lat", "lon"} (numbers as texts or
//   numbers); an empty array means nothing found; 300 means the keyword is ambiguous.
// Driving and walking (OSRM style): GET <service>/route/v1/{driving|walking}/lng,lat;lng,lat
//   ?steps=true&geometries=geojson; {"code", "routes": [{"legs": [{"steps": [{"maneuver":
//   {"location", "bearing_after", "instruction"}, "geometry": {"coordinates"}}]}]}],
//   "waypoints": [{"name", "location"}]}. The first and the last way point are the route's
//   ends (where unreadable, the steps' ends serve); those between them are its way points.
// Transit (same shape): GET <service>/transit/v1/lng,lat;lng,lat?city=; steps may carry
//   "mode" and "instruction".
// Codes: "Ok" 0 (3 without routes), "NoRoute" 3, "NoSegment" and "Ambiguous" 2, others 1.
int readPlaceReply(int httpStatus, const QByteArray &body, int pageIndex, PoiResult *result);
int readRouteReply(int httpStatus, const QByteArray &body, RouteResult *result);

} // namespace platform::mapkit
