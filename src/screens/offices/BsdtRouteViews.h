#pragma once

#include "platform/mapkit/MapView.h"

#include <QString>

#include <memory>

class RouteAnnotation;

// How the map screen draws routes: the marker view of a route node and the view of a line.
namespace BsdtRouteViews {

// The file's path inside the map kit's resource bundle, or empty.
QString bundleFile(const QString &fileName);
// A reused or new view for the node, with its type's image (rotated for directions and way
// points); none for an unknown type.
platform::mapkit::AnnotationView *nodeView(platform::mapkit::MapView *mapView,
                                           const std::shared_ptr<RouteAnnotation> &node);
// A view for a polyline; none for any other overlay.
std::shared_ptr<platform::mapkit::OverlayView> lineView(const platform::mapkit::OverlayPtr &overlay);

} // namespace BsdtRouteViews
