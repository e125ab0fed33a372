/*
 * Builds the map views that draw a route: a marker view for each route node and a line view for
 * each polyline overlay. A node's type picks a reuse identifier and an image inside the map kit's
 * resource bundle. Images of the fixed node kinds are set once on a new view, while direction and
 * way-point images are rotated by the node's degree each time a view is handed out.
 */
#include "screens/offices/BsdtRouteViews.h"

#include "platform/mapkit/MapKitBundle.h"
#include "screens/offices/RouteAnnotation.h"
#include "base/ImageUtils.h"

#include <QDir>

using namespace platform::mapkit;

namespace {
struct NodeLook {
    const char *identifier;
    const char *image;
};

// Maps a node type to its reuse identifier and bundle image; an unknown type gets two null
// pointers, which nodeView treats as "no view".
NodeLook lookOf(int type)
{
    switch (type) {
    case RouteAnnotation::Start:
        return {"start_node", "images/icon_nav_start.png"};
    case RouteAnnotation::End:
        return {"end_node", "images/icon_nav_end.png"};
    case RouteAnnotation::Bus:
        return {"bus_node", "images/icon_nav_bus.png"};
    case RouteAnnotation::Rail:
        return {"rail_node", "images/icon_nav_rail.png"};
    case RouteAnnotation::Direction:
        return {"route_node", "images/icon_direction.png"};
    case RouteAnnotation::WayPoint:
        return {"waypoint_node", "images/icon_nav_waypoint.png"};
    default:
        return {nullptr, nullptr};
    }
}
} // namespace

// Empty when either the bundle path or the name is empty; otherwise the two are joined, so bundle
// "/b" and "images/x.png" give "/b/images/x.png".
QString BsdtRouteViews::bundleFile(const QString &fileName)
{
    const QString bundle = mapKitBundlePath();
    if (bundle.isEmpty() || fileName.isEmpty())
        return QString();
    return QDir(bundle).filePath(fileName);
}

AnnotationView *BsdtRouteViews::nodeView(MapView *mapView, const std::shared_ptr<RouteAnnotation> &routeAnnotation)
{
    const int type = routeAnnotation->type();
    const NodeLook look = lookOf(type);
    if (!look.identifier)
        return nullptr;
    const QString identifier = QLatin1String(look.identifier);
    const QString imagePath = bundleFile(QLatin1String(look.image));
    AnnotationView *view = mapView->dequeueReusableAnnotationViewWithIdentifier(identifier);
    // Splits by the enum's order: types not above Rail keep the image set when the view was made,
    // and the rest get a freshly rotated image on every call because each node has its own degree.
    if (type <= RouteAnnotation::Rail) {
        if (!view) {
            view = new AnnotationView(routeAnnotation, identifier);
            view->setImage(QImage(imagePath));
            if (type == RouteAnnotation::Start || type == RouteAnnotation::End)
                view->setCenterOffset(QPointF(0, -view->height() / 2.0));
            view->setCanShowCallout(true);
        }
    } else {
        if (view) {
            view->setNeedsDisplay();
        } else {
            view = new AnnotationView(routeAnnotation, identifier);
            view->setCanShowCallout(true);
        }
        view->setImage(imageRotatedByDegrees(QImage(imagePath), float(routeAnnotation->degree())));
    }
    // A reused view still carries the node it last showed, so the current node is bound on every
    // path.
    view->setAnnotation(routeAnnotation);
    return view;
}

// Any overlay that is not a polyline gets no view; a polyline is stroked blue at 70% opacity, 3
// points wide.
std::shared_ptr<OverlayView> BsdtRouteViews::lineView(const OverlayPtr &overlay)
{
    auto line = std::dynamic_pointer_cast<Polyline>(overlay);
    if (!line)
        return nullptr;
    auto view = std::make_shared<PolylineView>(line);
    view->fillColor = QColor::fromRgbF(0, 1, 1, 1.0);
    view->strokeColor = QColor::fromRgbF(0, 0, 1, 0.7);
    view->lineWidth = 3.0;
    return view;
}
