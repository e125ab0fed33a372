// Routes of the map screen: transit, driving and walking searches from the chosen start to
// the office shown last, and drawing the first route found.
#include "screens/offices/BsdtViewController.h"

#include "platform/ui/SystemLog.h"
#include "screens/offices/RouteAnnotation.h"

#include <memory>

using namespace platform::mapkit;

namespace {
PlanNode planNodeAt(const Coordinate &coordinate)
{
    PlanNode node;
    node.setPt(coordinate);
    return node;
}
} // namespace

void BsdtViewController::onClickTransitSearch(QPushButton *)
{
    if (!_isSelectLoc) {
        showAlertMessage(QStringLiteral("请选择您想查询的起点位置"));
        return;
    }
    TransitRoutePlanOption option;
    option.city = QStringLiteral("岚桥市");
    option.from = planNodeAt(startCoor);
    option.to = planNodeAt(endCoor);
    if (_routesearch->transitSearch(option)) {
        _detailsView->setHidden(true);
        platform::systemLog(QStringLiteral("transit检索发送成功"));
    } else {
        showAlertMessage(QStringLiteral("检索路线，发送失败"));
        platform::systemLog(QStringLiteral("transit检索发送失败"));
    }
}

void BsdtViewController::onClickDriveSearch(QPushButton *)
{
    if (!_isSelectLoc) {
        showAlertMessage(QStringLiteral("请选择您想查询的起点位置"));
        return;
    }
    DrivingRoutePlanOption option;
    option.from = planNodeAt(startCoor);
    option.to = planNodeAt(endCoor);
    if (_routesearch->drivingSearch(option)) {
        _detailsView->setHidden(true);
        platform::systemLog(QStringLiteral("drive检索发送成功"));
    } else {
        showAlertMessage(QStringLiteral("检索路线，发送失败"));
        platform::systemLog(QStringLiteral("drive检索发送失败"));
    }
}

void BsdtViewController::onClickWalkSearch(QPushButton *)
{
    if (!_isSelectLoc) {
        showAlertMessage(QStringLiteral("请选择您想查询的起点位置"));
        return;
    }
    WalkingRoutePlanOption option;
    option.from = planNodeAt(startCoor);
    option.to = planNodeAt(endCoor);
    if (_routesearch->walkingSearch(option)) {
        _detailsView->setHidden(true);
        platform::systemLog(QStringLiteral("walk检索发送成功"));
    } else {
        showAlertMessage(QStringLiteral("检索路线，发送失败"));
        platform::systemLog(QStringLiteral("walk检索发送失败"));
    }
}

void BsdtViewController::clearMap()
{
    _mapView->removeAnnotations(_mapView->annotations());
    _mapView->removeOverlays(_mapView->overlays());
}

void BsdtViewController::onGetTransitRouteResult(RouteSearch *, const RouteResult &result, int errorCode)
{
    clearMap();
    if (errorCode == AmbiguousRouteAddress)
        platform::systemLog(QStringLiteral("当路线起终点有歧义时通，获取建议检索起终点"));
    else if (errorCode != NoError)
        platform::systemLog(QStringLiteral("抱歉，未找到结果"));
    else
        platform::systemLog(QStringLiteral("处理正常结果"));
    if (errorCode == NoError)
        drawFirstRoute(result, RouteAnnotation::Rail);
}

void BsdtViewController::onGetDrivingRouteResult(RouteSearch *, const RouteResult &result, int errorCode)
{
    clearMap();
    if (errorCode == NoError)
        drawFirstRoute(result, RouteAnnotation::Direction);
}

void BsdtViewController::onGetWalkingRouteResult(RouteSearch *, const RouteResult &result, int errorCode)
{
    clearMap();
    if (errorCode == NoError)
        drawFirstRoute(result, RouteAnnotation::Direction);
}

void BsdtViewController::drawFirstRoute(const RouteResult &result, int stepType)
{
    // A reply without any route draws nothing.
    if (result.routes.isEmpty())
        return;
    const RouteLine &route = result.routes.first();
    const bool transit = stepType == RouteAnnotation::Rail;
    const int n = int(route.steps.size());
    int total = 0;
    for (int i = 0; i < n; ++i) {
        const RouteStep &step = route.steps.at(i);
        if (i == 0) {
            auto start = std::make_shared<RouteAnnotation>();
            start->setCoordinate(route.starting.location);
            start->setTitle(QStringLiteral("起点"));
            start->setType(RouteAnnotation::Start);
            _mapView->addAnnotation(start);
        } else if (i == n - 1) {
            auto end = std::make_shared<RouteAnnotation>();
            end->setCoordinate(route.terminal.location);
            end->setTitle(QStringLiteral("终点"));
            end->setType(RouteAnnotation::End);
            _mapView->addAnnotation(end);
        }
        auto node = std::make_shared<RouteAnnotation>();
        node->setCoordinate(step.entrance.location);
        if (transit) {
            node->setTitle(step.instruction);
            node->setType(RouteAnnotation::Rail);
        } else {
            node->setTitle(step.entranceInstruction);
            node->setDegree(step.direction * 30);
            node->setType(RouteAnnotation::Direction);
        }
        _mapView->addAnnotation(node);
        total += step.pointsCount();
    }
    if (stepType == RouteAnnotation::Direction) {
        for (const PlanNode &wayPoint : route.wayPoints) {
            auto node = std::make_shared<RouteAnnotation>();
            node->setCoordinate(wayPoint.pt);
            node->setTitle(wayPoint.name);
            node->setType(RouteAnnotation::WayPoint);
            _mapView->addAnnotation(node);
        }
    }
    if (total <= 0)
        return;
    // One buffer for the whole line, released as soon as the kit has its copy.
    std::unique_ptr<MapPoint[]> points(new MapPoint[size_t(total)]);
    int at = 0;
    for (const RouteStep &step : route.steps) {
        for (const MapPoint &p : step.points)
            points[size_t(at++)] = p;
    }
    _mapView->addOverlay(Polyline::polylineWithPoints(points.get(), total));
    points.reset();
}
