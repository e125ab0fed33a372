// The map service under /map on the HTTPS listener: Nominatim-style place search and
// OSRM-style driving, walking and transit routes for a few places of 岚桥.
//
// Places by keyword: "火车站" one place, "公园" three, "广场" ten, "中心" ambiguous (300),
// "故障" a server error (500), anything else none.
// Routes by start: 火车站 several steps (driving and walking with two way points), 东湖公园 one step,
// 西山公园 none (transit: ambiguous), anywhere else two steps.
// Base-map tiles: /map/tiles/{z}/{x}/{y}.png, every one fixtures/map/tile.png (plain light blue).
#include "BureauModule.h"
#include "Recorder.h"

#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponse>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointF>
#include <QUrlQuery>
#include <QtMath>

#include <cmath>

namespace {

// Longitude comes before latitude, matching the [lng, lat] arrays that the routes emit.
struct Place {
    const char *name;
    double lng;
    double lat;
};

// These three coordinates are also the starts that routeAnswer recognises through near(). A search
// result fed back as a route start therefore picks its special case.
const Place kStation{"岚桥火车站", 120.2850, 31.5850};
const Place kEastLake{"东湖公园", 120.3300, 31.5100};
const Place kWestHill{"西山公园", 120.2400, 31.4900};

// Keywords are checked in this order and the first substring match wins. A keyword containing both
// 火车站 and 公园 yields only the station.
QList<Place> placesFor(const QString &keyword)
{
    if (keyword.contains(QStringLiteral("火车站")))
        return {kStation};
    // Names with characters that widgets could read as markup or shortcut marks.
    if (keyword.contains(QStringLiteral("商场")))
        return {{"M&N 商场", 120.2700, 31.5300}, {"<b>百货</b>商场", 120.2800, 31.5350}};
    if (keyword.contains(QStringLiteral("公园")))
        return {kEastLake, kWestHill, {"南湖公园", 120.3050, 31.4700}};
    // The squares step 0.008 east and 0.004 north per index, so index 3 lands at 120.284, 31.532.
    if (keyword.contains(QStringLiteral("广场"))) {
        QList<Place> squares;
        static const char *names[] = {"人民广场", "文化广场", "市民广场", "时代广场", "中山广场",
                                      "滨湖广场", "新区广场", "体育广场", "站前广场", "科技广场"};
        for (int i = 0; i < 10; ++i)
            squares.append({names[i], 120.26 + 0.008 * i, 31.52 + 0.004 * i});
        return squares;
    }
    return {};
}

QJsonArray lngLat(double lng, double lat)
{
    return {lng, lat};
}

// A start matches a place only within 1e-4 degrees on both axes. Coordinates echoed from a
// six-decimal search answer match, while a point a few hundred metres off does not.
bool near(double lng, double lat, const Place &place)
{
    return std::abs(lng - place.lng) < 1e-4 && std::abs(lat - place.lat) < 1e-4;
}

// Compass bearing from one point to the next, 0 north, clockwise.
double bearing(const QPointF &from, const QPointF &to)
{
    // Longitude differences shrink with the cosine of latitude, which makes dx comparable to dy.
    // At 31.5° a degree east counts about 0.85 of a degree north.
    const double dx = (to.x() - from.x()) * std::cos(qDegreesToRadians(from.y()));
    const double dy = to.y() - from.y();
    // atan2(dx, dy) measures from north towards east. Due west gives -90, which the wrap turns
    // into 270.
    double b = qRadiansToDegrees(std::atan2(dx, dy));
    if (b < 0)
        b += 360.0;
    return std::round(b);
}

// A route through corner points (x lng, y lat): one step per leg, each leg in four pieces.
QJsonObject routeThrough(const QList<QPointF> &corners, const QStringList &instructions, bool transit)
{
    // With n corners there are n-1 steps, each of 500 m and 120 s. Fewer than two corners gives no
    // steps and a zero-length route.
    QJsonArray steps;
    for (int i = 0; i + 1 < corners.size(); ++i) {
        const QPointF a = corners.at(i);
        const QPointF b = corners.at(i + 1);
        QJsonArray coords;
        // Five coordinates per leg, both ends included, so adjacent legs share their joining
        // point.
        for (int k = 0; k <= 4; ++k) {
            const QPointF p = a + (b - a) * (k / 4.0);
            coords.append(lngLat(p.x(), p.y()));
        }
        // Only the first step departs and later steps are turns. A missing instruction becomes an
        // empty string through value().
        QJsonObject maneuver{{QStringLiteral("location"), lngLat(a.x(), a.y())},
                             {QStringLiteral("bearing_after"), bearing(a, b)},
                             {QStringLiteral("type"), i == 0 ? QStringLiteral("depart") : QStringLiteral("turn")},
                             {QStringLiteral("instruction"), instructions.value(i)}};
        QJsonObject step{{QStringLiteral("maneuver"), maneuver},
                         {QStringLiteral("geometry"), QJsonObject{{QStringLiteral("type"), QStringLiteral("LineString")},
                                                                  {QStringLiteral("coordinates"), coords}}},
                         {QStringLiteral("distance"), 500.0},
                         {QStringLiteral("duration"), 120.0}};
        // Transit steps alternate bus and subway by index, starting with bus, and repeat the
        // instruction at step level.
        if (transit) {
            step.insert(QStringLiteral("mode"), i % 2 ? QStringLiteral("subway") : QStringLiteral("bus"));
            step.insert(QStringLiteral("instruction"), instructions.value(i));
        }
        steps.append(step);
    }
    // The totals follow the step count: three steps give 1500 m and 360 s.
    return {{QStringLiteral("legs"), QJsonArray{QJsonObject{{QStringLiteral("steps"), steps}}}},
            {QStringLiteral("distance"), 500.0 * double(steps.size())},
            {QStringLiteral("duration"), 120.0 * double(steps.size())}};
}

QJsonObject waypoint(const QString &name, const QPointF &p)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("location"), lngLat(p.x(), p.y())}};
}

enum class Kind { Driving, Walking, Transit };

// Expects exactly two "lng,lat" pairs separated by ";" and answers 400 InvalidQuery otherwise. A
// start at 西山公园 answers 400. Starts at 东湖公园, the station and anywhere else get one, three and two
// steps.
QHttpServerResponse routeAnswer(Kind kind, const QString &coordinates)
{
    const QStringList ends = coordinates.split(QLatin1Char(';'));
    QList<QPointF> points;
    for (const QString &end : ends) {
        const QStringList parts = end.split(QLatin1Char(','));
        bool okLng = false;
        bool okLat = false;
        const double lng = parts.value(0).toDouble(&okLng);
        const double lat = parts.value(1).toDouble(&okLat);
        // Parsing stops at the first bad pair, leaving fewer than two points. The size test also
        // rejects a third number in a pair.
        if (parts.size() != 2 || !okLng || !okLat)
            break;
        points.append(QPointF(lng, lat));
    }
    // Both counts are checked, so three well-formed pairs are rejected as well.
    if (ends.size() != 2 || points.size() != 2)
        return QHttpServerResponse(QJsonObject{{QStringLiteral("code"), QStringLiteral("InvalidQuery")},
                                               {QStringLiteral("message"), QStringLiteral("two coordinates expected")}},
                                   QHttpServerResponse::StatusCode::BadRequest);
    const QPointF from = points.at(0);
    const QPointF to = points.at(1);

    // Only the start is tested; the end can be anywhere.
    if (near(from.x(), from.y(), kWestHill)) {
        const QString code = kind == Kind::Transit ? QStringLiteral("Ambiguous") : QStringLiteral("NoRoute");
        return QHttpServerResponse(QJsonObject{{QStringLiteral("code"), code},
                                               {QStringLiteral("message"), QStringLiteral("no route")}},
                                   QHttpServerResponse::StatusCode::BadRequest);
    }

    QList<QPointF> corners;
    QStringList instructions;
    QJsonArray waypoints{waypoint(QStringLiteral("起点"), from)};
    if (near(from.x(), from.y(), kEastLake)) {
        corners = {from, to};
        instructions = {kind == Kind::Transit ? QStringLiteral("乘坐地铁1号线到终点站") : QStringLiteral("沿湖滨路直行到达终点")};
    } else if (near(from.x(), from.y(), kStation)) {
        // East first (bearing 90), then south, then east again.
        const QPointF c1(from.x() + (to.x() - from.x()) / 2.0, from.y());
        // c1 lies halfway east at the start's latitude and c2 below it at the end's latitude. From
        // the station to 120.3050,31.5650 this gives c1 at 120.2950,31.5850 and c2 at
        // 120.2950,31.5650, with bearings 90, 180 and 90.
        const QPointF c2(c1.x(), to.y());
        corners = {from, c1, c2, to};
        if (kind == Kind::Transit)
            instructions = {QStringLiteral("乘坐1路公交车到人民路站"), QStringLiteral("换乘地铁2号线到市府站"),
                            QStringLiteral("乘坐5路公交车到终点")};
        else
            instructions = {QStringLiteral("从站前路向东行驶"), QStringLiteral("右转进入人民路"),
                            QStringLiteral("左转进入解放路到达终点")};
        // Transit lists only the start and end as waypoints; driving and walking add the two
        // corners.
        if (kind != Kind::Transit) {
            waypoints.append(waypoint(QStringLiteral("站前路口"), c1));
            waypoints.append(waypoint(QStringLiteral("人民路口"), c2));
        }
    } else {
        // Other starts turn once: along the start's latitude to the end's longitude, then straight
        // to the end.
        const QPointF c1(to.x(), from.y());
        corners = {from, c1, to};
        instructions = kind == Kind::Transit
            ? QStringList{QStringLiteral("乘坐3路公交车到中山路站"), QStringLiteral("换乘地铁1号线到终点")}
            : QStringList{QStringLiteral("沿中山路行驶"), QStringLiteral("转弯到达终点")};
    }
    waypoints.append(waypoint(QStringLiteral("终点"), to));
    return QHttpServerResponse(QJsonObject{{QStringLiteral("code"), QStringLiteral("Ok")},
                                           {QStringLiteral("routes"), QJsonArray{routeThrough(corners, instructions, kind == Kind::Transit)}},
                                           {QStringLiteral("waypoints"), waypoints}});
}

// Tiles and place searches are recorded with the agent that asked.
void recordHit(BureauContext &ctx, const QHttpServerRequest &request)
{
    ctx.recorder.recordHit({QStringLiteral("https"), QStringLiteral("GET"), request.url().path(), request.url().query(),
                            QString::fromUtf8(request.value(QByteArrayLiteral("User-Agent")))});
}

} // namespace

LQ_BUREAU_MODULE(MapService)
{
    // Every tile is answered with this one file, which is read anew per request.
    const QString tileFile = ctx.fixturesDir + QStringLiteral("/map/tile.png");
    BureauContext *context = &ctx;
    ctx.https.route(QStringLiteral("/map/tiles/<arg>/<arg>/<arg>"), [tileFile, context](int z, int x, const QString &y,
                                                                                      const QHttpServerRequest &request) {
        recordHit(*context, request);
        QFile tile(tileFile);
        // A zoom above 20, a negative x, a y without .png or an unreadable tile file all answer
        // 404. y is never parsed, so any text before .png is accepted.
        if (z < 0 || z > 20 || x < 0 || !y.endsWith(QLatin1String(".png")) || !tile.open(QIODevice::ReadOnly))
            return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
        return QHttpServerResponse(QByteArrayLiteral("image/png"), tile.readAll());
    });
    ctx.https.route(QStringLiteral("/map/search"), [context](const QHttpServerRequest &request) {
        recordHit(*context, request);
        const QUrlQuery query(request.url());
        const QString keyword = query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
        // A missing or non-numeric limit reads 0 and is raised to 1; values above 50 are cut to
        // 50.
        const int limit = qBound(1, query.queryItemValue(QStringLiteral("limit")).toInt(), 50);
        const int page = qMax(0, query.queryItemValue(QStringLiteral("page")).toInt());
        // Special keywords are checked before placesFor, so they win over any place keyword the
        // query also contains.
        if (keyword.contains(QStringLiteral("中心")))
            return QHttpServerResponse(QJsonArray{QStringLiteral("岚桥市"), QStringLiteral("岚桥县")},
                                       QHttpServerResponse::StatusCode::MultipleChoices);
        if (keyword.contains(QStringLiteral("故障")))
            return QHttpServerResponse(QJsonObject{{QStringLiteral("error"), QStringLiteral("internal error")}},
                                       QHttpServerResponse::StatusCode::InternalServerError);
        const QList<Place> places = placesFor(keyword);
        QJsonArray answer;
        // Pages are zero-based windows of limit results. With limit 4, page 2 covers indexes 8 and
        // 9 of the ten squares, and page 3 is empty.
        for (int i = page * limit; i < places.size() && i < (page + 1) * limit; ++i) {
            const Place &p = places.at(i);
            const QString name = QString::fromUtf8(p.name);
            answer.append(QJsonObject{{QStringLiteral("name"), name},
                                      {QStringLiteral("display_name"), QString(name + QStringLiteral(", 岚桥市"))},
                                      {QStringLiteral("lat"), QString::number(p.lat, 'f', 6)},
                                      {QStringLiteral("lon"), QString::number(p.lng, 'f', 6)}});
        }
        return QHttpServerResponse(answer);
    });
    // Route handlers take no request, so unlike tiles and searches they are not recorded.
    ctx.https.route(QStringLiteral("/map/route/v1/driving/<arg>"), [](const QString &coordinates) {
        return routeAnswer(Kind::Driving, coordinates);
    });
    ctx.https.route(QStringLiteral("/map/route/v1/walking/<arg>"), [](const QString &coordinates) {
        return routeAnswer(Kind::Walking, coordinates);
    });
    ctx.https.route(QStringLiteral("/map/transit/v1/<arg>"), [](const QString &coordinates) {
        return routeAnswer(Kind::Transit, coordinates);
    });
}
