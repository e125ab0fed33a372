#pragma once

#include "platform/mapkit/MapTypes.h"
#include "platform/mapkit/RouteSearch.h"

#include <QObject>
#include <QPointer>

namespace platform::mapkit {
class MapView;
}

// The routes of the map screen: transit, driving and walking searches between two points,
// and the first route of a result drawn on the map as nodes and one line.
class BsdtRouteSearch : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Transit, Driving, Walking };

    BsdtRouteSearch();
    ~BsdtRouteSearch() override;

    platform::mapkit::RouteSearch *routeSearch() const { return _routesearch; }

    // Whether the search was sent; both outcomes are logged.
    bool send(Kind kind, const platform::mapkit::Coordinate &from, const platform::mapkit::Coordinate &to);
    // Clears every marker and line of the map, then draws the first route of a good result.
    void showResult(platform::mapkit::MapView *mapView, Kind kind, const platform::mapkit::RouteResult &result,
                    int errorCode);

private:
    QPointer<platform::mapkit::RouteSearch> _routesearch;
};
