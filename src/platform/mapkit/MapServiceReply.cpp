/*
 * Turns the map service's HTTP status and JSON body into result codes and PoiResult or RouteResult
 * values. Place replies are a JSON array whose entries each need a readable latitude and
 * longitude. Route replies are an object whose routes are read through readRoute and readStep,
 * with [longitude, latitude] pairs turned into coordinates and step geometry into map points. The
 * result is written only on success, so a failed read leaves the caller's value untouched.
 */
#include "platform/mapkit/MapServiceReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace platform::mapkit {

namespace {
// Accepts a JSON number or a numeric string, since coordinates may arrive as text; ok tells
// whether a number was found.
double number(const QJsonValue &v, bool *ok)
{
    if (v.isDouble()) {
        *ok = true;
        return v.toDouble();
    }
    if (v.isString())
        return v.toString().toDouble(ok);
    *ok = false;
    return 0;
}

// [lng, lat] as GeoJSON writes it.
bool lngLat(const QJsonValue &v, Coordinate *out)
{
    const QJsonArray a = v.toArray();
    // Arrays shorter than two or holding strings are rejected; a third element is ignored.
    if (a.size() < 2 || !a.at(0).isDouble() || !a.at(1).isDouble())
        return false;
    // Order swapped: Coordinate takes latitude first.
    const Coordinate c{a.at(1).toDouble(), a.at(0).toDouble()};
    // *out stays unchanged on failure, which readRoute relies on to keep its fallback ends.
    if (!isValidCoordinate(c))
        return false;
    *out = c;
    return true;
}

int directionFromBearing(const QJsonValue &bearing)
{
    if (!bearing.isDouble())
        return 0;
    // Normalises into [0, 360), negatives included: -90 becomes 270.
    const double b = std::fmod(std::fmod(bearing.toDouble(), 360.0) + 360.0, 360.0);
    // Twelve 30-degree sectors rounded to nearest: 270 gives 9, 350 rounds to 12 and wraps to 0; a
    // missing bearing also gives 0.
    return int(std::lround(b / 30.0)) % 12;
}

QString composedInstruction(const QJsonObject &step, const QJsonObject &maneuver)
{
    QStringList parts;
    // Joins type, modifier and street name, skipping empty ones: "turn", "left", "Main Street"
    // gives "turn left Main Street".
    for (const QString &s : {maneuver.value(QLatin1String("type")).toString(),
                             maneuver.value(QLatin1String("modifier")).toString(),
                             step.value(QLatin1String("name")).toString()}) {
        if (!s.isEmpty())
            parts << s;
    }
    return parts.join(QLatin1Char(' '));
}

bool readStep(const QJsonObject &step, RouteStep *out)
{
    const QJsonObject maneuver = step.value(QLatin1String("maneuver")).toObject();
    // A step without a readable maneuver location fails the whole route.
    if (!lngLat(maneuver.value(QLatin1String("location")), &out->entrance.location))
        return false;
    QString text = step.value(QLatin1String("instruction")).toString();
    if (text.isEmpty())
        text = maneuver.value(QLatin1String("instruction")).toString();
    if (text.isEmpty())
        text = composedInstruction(step, maneuver);
    out->instruction = text;
    // One text serves as instruction, entrance instruction and entrance title.
    out->entranceInstruction = text;
    out->entrance.title = text;
    out->direction = directionFromBearing(maneuver.value(QLatin1String("bearing_after")));
    const QJsonArray coords = step.value(QLatin1String("geometry")).toObject().value(QLatin1String("coordinates")).toArray();
    out->points.reserve(coords.size());
    for (const QJsonValue &c : coords) {
        Coordinate at;
        // Unreadable points are dropped rather than failing the step.
        if (lngLat(c, &at))
            out->points.append(mapPointForCoordinate(at));
    }
    // Every step keeps at least one point, which readRoute needs for the terminal fallback.
    if (out->points.isEmpty())
        out->points.append(mapPointForCoordinate(out->entrance.location));
    return true;
}

bool readRoute(const QJsonObject &route, const QJsonArray &waypoints, RouteLine *out)
{
    // Steps of all legs are joined in order into one list.
    for (const QJsonValue &leg : route.value(QLatin1String("legs")).toArray()) {
        for (const QJsonValue &s : leg.toObject().value(QLatin1String("steps")).toArray()) {
            RouteStep step;
            if (!readStep(s.toObject(), &step))
                return false;
            out->steps.append(step);
        }
    }
    if (out->steps.isEmpty())
        return false;
    // Distance and duration are 0 when absent.
    out->distance = route.value(QLatin1String("distance")).toDouble();
    out->duration = route.value(QLatin1String("duration")).toDouble();
    // The list's first and last entries are the ends and those between them the way points.
    // An entry without a readable place gives up only its own part: an end then comes from the
    // steps, and no way point moves up to take its place.
    out->starting.location = out->steps.first().entrance.location;
    out->terminal.location = coordinateForMapPoint(out->steps.last().points.last());
    if (waypoints.size() < 2)
        return true;
    lngLat(waypoints.first().toObject().value(QLatin1String("location")), &out->starting.location);
    lngLat(waypoints.last().toObject().value(QLatin1String("location")), &out->terminal.location);
    // Only middle entries with a readable location become way points; their name may be empty.
    for (qsizetype i = 1; i + 1 < waypoints.size(); ++i) {
        const QJsonObject w = waypoints.at(i).toObject();
        PlanNode node;
        node.name = w.value(QLatin1String("name")).toString();
        if (lngLat(w.value(QLatin1String("location")), &node.pt)) {
            node.hasPt = true;
            out->wayPoints.append(node);
        }
    }
    return true;
}
} // namespace

int readPlaceReply(int httpStatus, const QByteArray &body, int pageIndex, PoiResult *result)
{
    // Status is checked before the body: 300 ambiguous, 404 not found, anything else but 200 a
    // server error.
    if (httpStatus == 300)
        return AmbiguousKeyword;
    if (httpStatus == 404)
        return ResultNotFound;
    if (httpStatus != 200)
        return ServerError;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // Anything but a JSON array counts as a server error.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return ServerError;
    PoiResult read;
    read.pageIndex = pageIndex;
    for (const QJsonValue &v : doc.array()) {
        const QJsonObject o = v.toObject();
        PoiInfo info;
        info.name = o.value(QLatin1String("name")).toString();
        info.address = o.value(QLatin1String("display_name")).toString();
        if (info.name.isEmpty())
            info.name = info.address.section(QLatin1Char(','), 0, 0).trimmed();
        bool latOk = false;
        bool lonOk = false;
        info.pt.latitude = number(o.value(QLatin1String("lat")), &latOk);
        info.pt.longitude = number(o.value(QLatin1String("lon")), &lonOk);
        // One place without a valid coordinate fails the whole page.
        if (!latOk || !lonOk || !isValidCoordinate(info.pt))
            return ServerError;
        read.poiInfoList.append(info);
    }
    if (read.poiInfoList.isEmpty())
        return ResultNotFound;
    // Counts only this page's places.
    read.currPoiNum = int(read.poiInfoList.size());
    *result = read;
    return NoError;
}

int readRouteReply(int httpStatus, const QByteArray &body, RouteResult *result)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    // The body is read before the status, so the service's code decides when present; an
    // unparseable 404 counts as not found.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return httpStatus == 404 ? ResultNotFound : ServerError;
    const QJsonObject root = doc.object();
    const QString code = root.value(QLatin1String("code")).toString();
    if (code == QLatin1String("NoRoute"))
        return ResultNotFound;
    if (code == QLatin1String("NoSegment") || code == QLatin1String("Ambiguous"))
        return AmbiguousKeyword;
    // An "Ok" code with a status other than 200 is still a server error.
    if (code != QLatin1String("Ok") || httpStatus != 200)
        return ServerError;
    RouteResult read;
    const QJsonArray waypoints = root.value(QLatin1String("waypoints")).toArray();
    for (const QJsonValue &r : root.value(QLatin1String("routes")).toArray()) {
        RouteLine line;
        // One unreadable route fails the reply.
        if (!readRoute(r.toObject(), waypoints, &line))
            return ServerError;
        read.routes.append(line);
    }
    // "Ok" without routes counts as not found.
    if (read.routes.isEmpty())
        return ResultNotFound;
    *result = read;
    return NoError;
}

} // namespace platform::mapkit
