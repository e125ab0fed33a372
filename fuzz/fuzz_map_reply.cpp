// The map service's place and route replies. The first byte picks the reader (bit 0), the
// HTTP status (bits 1-3) and the page index (bits 4-7); the rest is the body.
// What a reader hands on is what the map draws: every coordinate finite and on the globe,
// every map point inside the world square, the route's way points the readable ones between
// the ends of the reply's list, and its ends the list's ends (or the steps'). A failed read leaves the
// result as it was.
#include "FuzzSupport.h"

#include "platform/mapkit/MapServiceReply.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

using namespace platform::mapkit;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

namespace {
const int kStatuses[] = {200, 300, 400, 404, 500, 502, 204, 0};

bool knownCode(int code)
{
    return code == NoError || code == ServerError || code == AmbiguousKeyword || code == ResultNotFound;
}

bool sameCoordinate(const Coordinate &a, const Coordinate &b)
{
    return a.latitude == b.latitude && a.longitude == b.longitude;
}

bool onTheWorld(const MapPoint &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.x <= kWorldSize && p.y >= 0 && p.y <= kWorldSize
        && isValidCoordinate(coordinateForMapPoint(p));
}

// The reply's way point entries as sent: a name and, when it reads as [lng, lat], a place.
struct Entry {
    QString name;
    bool readable = false;
    Coordinate at;
};

QList<Entry> replyEntries(const QByteArray &body)
{
    QList<Entry> entries;
    const QJsonArray list = QJsonDocument::fromJson(body).object().value(QLatin1String("waypoints")).toArray();
    for (const QJsonValue &w : list) {
        Entry e;
        e.name = w.toObject().value(QLatin1String("name")).toString();
        const QJsonArray at = w.toObject().value(QLatin1String("location")).toArray();
        if (at.size() >= 2 && at.at(0).isDouble() && at.at(1).isDouble()) {
            e.at = {at.at(1).toDouble(), at.at(0).toDouble()};
            e.readable = isValidCoordinate(e.at);
        }
        entries.append(e);
    }
    return entries;
}

void checkPlaces(int status, const QByteArray &body, int pageIndex)
{
    PoiResult result;
    result.pageIndex = -1;
    result.currPoiNum = -1;
    const int code = readPlaceReply(status, body, pageIndex, &result);
    LQ_FUZZ_CHECK(knownCode(code));
    if (code != NoError) {
        LQ_FUZZ_CHECK(result.pageIndex == -1 && result.currPoiNum == -1 && result.poiInfoList.isEmpty());
        return;
    }
    LQ_FUZZ_CHECK(status == 200);
    LQ_FUZZ_CHECK(result.pageIndex == pageIndex);
    LQ_FUZZ_CHECK(!result.poiInfoList.isEmpty() && result.currPoiNum == result.poiInfoList.size());
    // All the reply's places or none.
    LQ_FUZZ_CHECK(result.poiInfoList.size() == QJsonDocument::fromJson(body).array().size());
    for (const PoiInfo &place : result.poiInfoList)
        LQ_FUZZ_CHECK(isValidCoordinate(place.pt));
}

void checkRoutes(int status, const QByteArray &body)
{
    RouteResult result;
    result.routes.append(RouteLine());
    result.routes.first().distance = -1;
    const int code = readRouteReply(status, body, &result);
    LQ_FUZZ_CHECK(knownCode(code));
    if (code != NoError) {
        LQ_FUZZ_CHECK(result.routes.size() == 1 && result.routes.first().distance == -1);
        return;
    }
    LQ_FUZZ_CHECK(status == 200 && !result.routes.isEmpty());
    const QList<Entry> entries = replyEntries(body);
    for (const RouteLine &line : result.routes) {
        LQ_FUZZ_CHECK(std::isfinite(line.distance) && std::isfinite(line.duration));
        LQ_FUZZ_CHECK(!line.steps.isEmpty());
        for (const RouteStep &step : line.steps) {
            LQ_FUZZ_CHECK(isValidCoordinate(step.entrance.location));
            LQ_FUZZ_CHECK(step.direction >= 0 && step.direction < 12);
            LQ_FUZZ_CHECK(!step.points.isEmpty());
            for (const MapPoint &p : step.points)
                LQ_FUZZ_CHECK(onTheWorld(p));
        }
        LQ_FUZZ_CHECK(isValidCoordinate(line.starting.location) && isValidCoordinate(line.terminal.location));
        // The ends: the list's first and last entries, or where the steps begin and end.
        const bool startFromList = !entries.isEmpty() && entries.first().readable
            && sameCoordinate(line.starting.location, entries.first().at);
        const bool endFromList =
            !entries.isEmpty() && entries.last().readable && sameCoordinate(line.terminal.location, entries.last().at);
        LQ_FUZZ_CHECK(startFromList || sameCoordinate(line.starting.location, line.steps.first().entrance.location));
        LQ_FUZZ_CHECK(
            endFromList
            || sameCoordinate(line.terminal.location, coordinateForMapPoint(line.steps.last().points.last())));
        // Way points: the readable entries strictly between the first and the last, in order.
        QList<const Entry *> inner;
        for (int i = 1; i < entries.size() - 1; ++i) {
            if (entries.at(i).readable)
                inner.append(&entries.at(i));
        }
        LQ_FUZZ_CHECK(line.wayPoints.size() == inner.size());
        for (int i = 0; i < line.wayPoints.size(); ++i) {
            const PlanNode &node = line.wayPoints.at(i);
            LQ_FUZZ_CHECK(node.hasPt && isValidCoordinate(node.pt));
            LQ_FUZZ_CHECK(node.name == inner.at(i)->name && sameCoordinate(node.pt, inner.at(i)->at));
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int status = kStatuses[(data[0] >> 1) & 7];
    const QByteArray body = fuzz::bytes(data + 1, size - 1);
    if (data[0] & 1)
        checkRoutes(status, body);
    else
        checkPlaces(status, body, data[0] >> 4);
    return 0;
}
