#pragma once

#include "platform/mapkit/MapTypes.h"

#include <QList>
#include <QString>
#include <QVector>

namespace platform::mapkit {

// Error codes of every search callback.
enum SearchErrorCode {
    NoError = 0,
    ServerError = 1,        // the service answered something unreadable or refused the query
    AmbiguousKeyword = 2,   // keyword, start or end could mean several places
    ResultNotFound = 3,
    NetworkError = 4,
};
inline constexpr int AmbiguousRouteAddress = AmbiguousKeyword;

struct CitySearchOption {
    int pageIndex = 0;
    int pageCapacity = 10;
    QString city;
    QString keyword;
};

struct PoiInfo {
    QString name;
    QString address;
    Coordinate pt;
};

struct PoiResult {
    int pageIndex = 0;
    int currPoiNum = 0;
    QList<PoiInfo> poiInfoList;
};

// A start, end or way point of a route request or answer.
struct PlanNode {
    QString name;
    Coordinate pt;
    bool hasPt = false;
    void setPt(const Coordinate &coordinate)
    {
        pt = coordinate;
        hasPt = true;
    }
};

struct RouteNode {
    QString title;
    Coordinate location;
};

struct RouteStep {
    RouteNode entrance;
    QString instruction;           // transit
    QString entranceInstruction;   // driving, walking
    int direction = 0;             // heading after the entrance in 30-degree sectors, 0 north, clockwise
    QVector<MapPoint> points;
    int pointsCount() const { return int(points.size()); }
};

struct RouteLine {
    RouteNode starting;
    RouteNode terminal;
    QList<RouteStep> steps;
    QList<PlanNode> wayPoints;     // driving: the points the route passes on its way
    double distance = 0;           // metres
    double duration = 0;           // seconds
};

struct RouteResult {
    QList<RouteLine> routes;
};

struct TransitRoutePlanOption {
    QString city;
    PlanNode from;
    PlanNode to;
};

struct DrivingRoutePlanOption {
    PlanNode from;
    PlanNode to;
};

struct WalkingRoutePlanOption {
    PlanNode from;
    PlanNode to;
};

} // namespace platform::mapkit
