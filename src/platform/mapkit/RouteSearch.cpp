/*
 * Sends transit, driving and walking route requests between two coordinates and routes each reply
 * to the delegate callback for its kind. All three public searches go through send. send checks
 * the endpoints, builds the path and query, and when the reply finishes it parses the body with
 * readRouteReply. It then dispatches by the kind captured when the request was sent.
 */
#include "platform/mapkit/RouteSearch.h"

#include "platform/mapkit/MapServiceClient.h"
#include "platform/mapkit/MapServiceReply.h"

#include <QNetworkReply>

namespace platform::mapkit {

namespace {
QString lngLatText(const Coordinate &c)
{
    return QString::number(c.longitude, 'f', 6) + QLatin1Char(',') + QString::number(c.latitude, 'f', 6);
}
} // namespace

RouteSearch::RouteSearch(QObject *parent)
    : QObject(parent)
{
}

bool RouteSearch::transitSearch(const TransitRoutePlanOption &option)
{
    // Only transit needs a city; a city that is only whitespace counts as none.
    if (option.city.trimmed().isEmpty())
        return false;
    return send(Kind::Transit, option.from, option.to, option.city);
}

bool RouteSearch::drivingSearch(const DrivingRoutePlanOption &option)
{
    // The empty city is never read, because send adds a city only for transit.
    return send(Kind::Driving, option.from, option.to, QString());
}

bool RouteSearch::walkingSearch(const WalkingRoutePlanOption &option)
{
    return send(Kind::Walking, option.from, option.to, QString());
}

bool RouteSearch::send(Kind kind, const PlanNode &from, const PlanNode &to, const QString &city)
{
    // Both nodes need a coordinate set through setPt, and isValidCoordinate must accept both;
    // otherwise nothing is sent.
    if (!from.hasPt || !to.hasPt || !isValidCoordinate(from.pt) || !isValidCoordinate(to.pt))
        return false;
    // Start, then end, separated by a semicolon; they go in the path, not the query.
    const QString coordinates = lngLatText(from.pt) + QLatin1Char(';') + lngLatText(to.pt);
    QString path;
    QUrlQuery query;
    switch (kind) {
    case Kind::Transit:
        path = QStringLiteral("/transit/v1/") + coordinates;
        query.addQueryItem(QStringLiteral("city"), city);
        break;
    case Kind::Driving:
        path = QStringLiteral("/route/v1/driving/") + coordinates;
        break;
    case Kind::Walking:
        path = QStringLiteral("/route/v1/walking/") + coordinates;
        break;
    }
    // These three items are sent for every kind of route.
    query.addQueryItem(QStringLiteral("steps"), QStringLiteral("true"));
    query.addQueryItem(QStringLiteral("geometries"), QStringLiteral("geojson"));
    query.addQueryItem(QStringLiteral("overview"), QStringLiteral("false"));
    QNetworkReply *reply = getFromMapService(path, query, this);
    if (!reply)
        return false;
    // The kind is captured by value, so each reply reaches the matching callback even with several
    // requests in flight.
    connect(reply, &QNetworkReply::finished, this, [this, reply, kind] {
        reply->deleteLater();
        RouteResult result;
        int code = NetworkError;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A reply with no HTTP status leaves the result empty and the code at NetworkError.
        if (status.isValid())
            code = readRouteReply(status.toInt(), reply->readAll(), &result);
        auto *d = m_delegate.get();
        // The reply is parsed first and the result is then dropped when no delegate is set.
        if (!d)
            return;
        switch (kind) {
        case Kind::Transit:
            d->onGetTransitRouteResult(this, result, code);
            break;
        case Kind::Driving:
            d->onGetDrivingRouteResult(this, result, code);
            break;
        case Kind::Walking:
            d->onGetWalkingRouteResult(this, result, code);
            break;
        }
    });
    return true;
}

} // namespace platform::mapkit
