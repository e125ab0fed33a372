/*
 * Sends transit, driving and walking route searches through the map kit's RouteSearch and draws
 * the first route of a reply on a map view. send builds the plan option from two coordinates, asks
 * the kit to search and logs whether the request went out; showResult clears the map, logs transit
 * errors and draws only an error-free result through drawFirstRoute.
 */
#include "screens/offices/BsdtRouteSearch.h"

#include "platform/mapkit/MapView.h"
#include "platform/ui/SystemLog.h"
#include "screens/offices/RouteAnnotation.h"

#include <memory>

using namespace platform::mapkit;

namespace {
// Sets only the node's point.
PlanNode planNodeAt(const Coordinate &coordinate)
{
    PlanNode node;
    node.setPt(coordinate);
    return node;
}

// Works for any option type with from and to members; the caller adds anything else, such as the
// transit city.
template<typename Option>
Option planFromTo(const Coordinate &from, const Coordinate &to)
{
    Option option;
    option.from = planNodeAt(from);
    option.to = planNodeAt(to);
    return option;
}

// The first route of a result: a start node, an end node when there are two steps or more,
// a node per step, way points (driving only) and one line through every step's points.
void drawFirstRoute(MapView *mapView, const RouteResult &result, BsdtRouteSearch::Kind kind)
{
    // A reply without any route draws nothing.
    if (result.routes.isEmpty())
        return;
    // Only the first route is drawn; any further routes in the result are ignored.
    const RouteLine &route = result.routes.first();
    const bool transit = kind == BsdtRouteSearch::Kind::Transit;
    const int n = int(route.steps.size());
    int total = 0;
    for (int i = 0; i < n; ++i) {
        const RouteStep &step = route.steps.at(i);
        // With three steps, step 0 adds the start and its node, step 1 its node, step 2 the end
        // and its node, five annotations in all; a single step adds the start but no end.
        if (i == 0) {
            auto start = std::make_shared<RouteAnnotation>();
            start->setCoordinate(route.starting.location);
            start->setTitle(QStringLiteral("起点"));
            start->setType(RouteAnnotation::Start);
            mapView->addAnnotation(start);
        } else if (i == n - 1) {
            auto end = std::make_shared<RouteAnnotation>();
            end->setCoordinate(route.terminal.location);
            end->setTitle(QStringLiteral("终点"));
            end->setType(RouteAnnotation::End);
            mapView->addAnnotation(end);
        }
        auto node = std::make_shared<RouteAnnotation>();
        node->setCoordinate(step.entrance.location);
        if (transit) {
            node->setTitle(step.instruction);
            node->setType(RouteAnnotation::Rail);
        } else {
            node->setTitle(step.entranceInstruction);
            // The step direction is scaled by 30, so a direction of 3 gives a degree of 90.
            node->setDegree(step.direction * 30);
            node->setType(RouteAnnotation::Direction);
        }
        mapView->addAnnotation(node);
        total += step.pointsCount();
    }
    if (kind == BsdtRouteSearch::Kind::Driving) {
        for (const PlanNode &wayPoint : route.wayPoints) {
            auto node = std::make_shared<RouteAnnotation>();
            node->setCoordinate(wayPoint.pt);
            node->setTitle(wayPoint.name);
            node->setType(RouteAnnotation::WayPoint);
            mapView->addAnnotation(node);
        }
    }
    // The annotations stay on the map even when there are no points for a line.
    if (total <= 0)
        return;
    // One buffer for the whole line, released as soon as the kit has its copy.
    std::unique_ptr<MapPoint[]> points(new MapPoint[size_t(total)]);
    int at = 0;
    // Points are copied step by step in route order, so the line runs from the first step's points
    // to the last step's.
    for (const RouteStep &step : route.steps) {
        for (const MapPoint &p : step.points)
            points[size_t(at++)] = p;
    }
    mapView->addOverlay(Polyline::polylineWithPoints(points.get(), total));
    points.reset();
}
} // namespace

BsdtRouteSearch::BsdtRouteSearch()
    : _routesearch(new RouteSearch(this))
{
}

BsdtRouteSearch::~BsdtRouteSearch() = default;

// Returns whether the kit accepted the request; the name only labels the log line.
bool BsdtRouteSearch::send(Kind kind, const Coordinate &from, const Coordinate &to)
{
    bool sent = false;
    QString name;
    switch (kind) {
    case Kind::Transit: {
        name = QStringLiteral("transit");
        auto option = planFromTo<TransitRoutePlanOption>(from, to);
        option.city = QStringLiteral("岚桥市");
        sent = _routesearch->transitSearch(option);
        break;
    }
    case Kind::Driving:
        name = QStringLiteral("drive");
        sent = _routesearch->drivingSearch(planFromTo<DrivingRoutePlanOption>(from, to));
        break;
    case Kind::Walking:
        name = QStringLiteral("walk");
        sent = _routesearch->walkingSearch(planFromTo<WalkingRoutePlanOption>(from, to));
        break;
    }
    platform::systemLog(name + (sent ? QStringLiteral("检索发送成功") : QStringLiteral("检索发送失败")));
    return sent;
}

void BsdtRouteSearch::showResult(MapView *mapView, Kind kind, const RouteResult &result, int errorCode)
{
    // Every annotation and overlay is removed first, so each reply replaces the previous drawing,
    // and an error leaves the map empty.
    mapView->removeAnnotations(mapView->annotations());
    mapView->removeOverlays(mapView->overlays());
    if (kind == Kind::Transit) {
        // Error codes are only logged for transit searches; driving and walking errors pass
        // without a log line.
        if (errorCode == AmbiguousRouteAddress)
            platform::systemLog(QStringLiteral("当路线起终点有歧义时通，获取建议检索起终点"));
        else if (errorCode != NoError)
            platform::systemLog(QStringLiteral("抱歉，未找到结果"));
        else
            platform::systemLog(QStringLiteral("处理正常结果"));
    }
    if (errorCode == NoError)
        drawFirstRoute(mapView, result, kind);
}
