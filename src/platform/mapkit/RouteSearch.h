#pragma once

#include "platform/mapkit/SearchTypes.h"
#include "platform/ui/DelegateRef.h"

#include <QObject>

namespace platform::mapkit {

class RouteSearch;

class RouteSearchDelegate
{
public:
    virtual ~RouteSearchDelegate() = default;
    virtual void onGetTransitRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) = 0;
    virtual void onGetDrivingRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) = 0;
    virtual void onGetWalkingRouteResult(RouteSearch *search, const RouteResult &result, int errorCode) = 0;
};

// Transit, driving and walking routes between two coordinates. Results arrive on the main
// thread; a result that arrives while no delegate is set is dropped.
class RouteSearch : public QObject
{
    Q_OBJECT
public:
    explicit RouteSearch(QObject *parent = nullptr);
    void setDelegate(RouteSearchDelegate *delegate) { m_delegate.reset(delegate); }
    RouteSearchDelegate *delegate() const { return m_delegate.get(); }

    // False when nothing could be sent: no service, a node without a coordinate, no city.
    bool transitSearch(const TransitRoutePlanOption &option);
    bool drivingSearch(const DrivingRoutePlanOption &option);
    bool walkingSearch(const WalkingRoutePlanOption &option);

private:
    enum class Kind { Transit, Driving, Walking };
    bool send(Kind kind, const PlanNode &from, const PlanNode &to, const QString &city);

    platform::DelegateRef<RouteSearchDelegate> m_delegate;
};

} // namespace platform::mapkit
