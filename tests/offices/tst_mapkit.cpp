/*
 * Tests the map kit's pieces directly, below the offices screen. Coordinates are projected to map
 * points and back. Place and route replies are turned into PoiResult and RouteResult from a status
 * and body, with no request made. MapView is driven for annotation view reuse, selection,
 * callouts, panning, zooming and overlays. Other tests cover the checks that stop unsendable
 * searches, keyword encoding, bundle images and the layout of grid labels. The search test changes
 * MapManager's shared settings and puts the empty settings back before it ends.
 */
#include "common/PlainTexts.h"
#include "platform/mapkit/AnnotationView.h"
#include "platform/mapkit/BaseMapLayer.h"
#include "platform/mapkit/MapKitBundle.h"
#include "platform/mapkit/MapManager.h"
#include "platform/mapkit/MapServiceReply.h"
#include "platform/mapkit/MapView.h"
#include "platform/mapkit/Overlay.h"
#include "platform/mapkit/OverlayView.h"
#include "platform/mapkit/PoiSearch.h"
#include "platform/mapkit/RouteSearch.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QtTest>

using namespace platform::mapkit;

namespace {
// Makes a plain point annotation; the title defaults to empty.
std::shared_ptr<PointAnnotation> marker(double lat, double lng, const QString &title = QString())
{
    auto a = std::make_shared<PointAnnotation>();
    a->setCoordinate({lat, lng});
    a->setTitle(title);
    return a;
}

// Hands out views by identifier "pool", reusing what the map put aside.
class ReusingDelegate : public MapViewDelegate
{
public:
    // Counts views made against views reused, so tests can tell whether the map put a removed view
    // aside. A dequeued view only gets the new annotation, while a new one gets a 10x20 red image.
    AnnotationView *viewForAnnotation(MapView *map, const AnnotationPtr &annotation) override
    {
        AnnotationView *view = map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("pool"));
        if (view) {
            ++reused;
            view->setAnnotation(annotation);
            return view;
        }
        ++made;
        view = new AnnotationView(annotation, QStringLiteral("pool"));
        QImage image(10, 20, QImage::Format_ARGB32);
        image.fill(Qt::red);
        view->setImage(image);
        // The offset -10 is half the 20-pixel height, so the image's bottom edge rests on the
        // coordinate.
        view->setCenterOffset(QPointF(0, -10));
        return view;
    }
    // Records each view the map reports as selected, in order.
    void didSelectAnnotationView(MapView *, AnnotationView *view) override { selected.append(view); }
    int made = 0;
    int reused = 0;
    QList<AnnotationView *> selected;
};

// Builds a reply with one route of two steps: east along two points, then a right turn on Renmin
// Rd south through three points. Its three way point entries give the start, one via point and the
// end.
QByteArray osrmTwoSteps()
{
    return R"({"code":"Ok","routes":[{"distance":900,"duration":300,"legs":[{"steps":[
      {"maneuver":{"location":[120.30,31.50],"bearing_after":90,"instruction":"east"},
       "geometry":{"coordinates":[[120.30,31.50],[120.31,31.50]]}},
      {"maneuver":{"location":[120.31,31.50],"bearing_after":185,"type":"turn","modifier":"right"},"name":"Renmin Rd",
       "geometry":{"coordinates":[[120.31,31.50],[120.31,31.49],[120.31,31.48]]}}]}]}],
      "waypoints":[{"name":"a","location":[120.30,31.50]},{"name":"via","location":[120.31,31.50]},
                   {"name":"b","location":[120.31,31.48]}]})";
}
} // namespace

class TestMapKit : public QObject
{
    Q_OBJECT
private slots:
    void projectionRoundTripsAndKnownPoints()
    {
        const MapPoint origin = mapPointForCoordinate({0.0, 0.0});
        // Coordinate (0,0) lands in the middle of the world square on both axes.
        QCOMPARE(origin.x, kWorldSize / 2);
        QCOMPARE(origin.y, kWorldSize / 2);
        const Coordinate here{31.5, 120.3};
        // A round trip through map points returns within 1e-9 degrees.
        const Coordinate back = coordinateForMapPoint(mapPointForCoordinate(here));
        QVERIFY(qAbs(back.latitude - here.latitude) < 1e-9);
        QVERIFY(qAbs(back.longitude - here.longitude) < 1e-9);
        // North is up: a larger latitude has a smaller y.
        QVERIFY(mapPointForCoordinate({31.6, 120.3}).y < mapPointForCoordinate(here).y);
        // The poles are clamped instead of going to infinity.
        QVERIFY(std::isfinite(mapPointForCoordinate({90.0, 0.0}).y));
        QVERIFY(!isValidCoordinate({91.0, 0.0}));
    }

    void polylineKeepsItsOwnCopy()
    {
        auto *buffer = new MapPoint[3]{{1, 2}, {3, 4}, {5, 6}};
        auto line = Polyline::polylineWithPoints(buffer, 3);
        // The buffer is changed and freed after the line is built, and the line must be
        // unaffected, so the points are copied.
        buffer[1] = {99, 99};
        delete[] buffer;
        QCOMPARE(line->pointCount(), 3);
        QCOMPARE(line->points().at(1).x, 3.0);
        // A null buffer gives an empty line whatever count is passed.
        QCOMPARE(Polyline::polylineWithPoints(nullptr, 5)->pointCount(), 0);
    }

    void placeReplyCodes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("count");
        // Latitude and longitude are read whether they come as strings or as numbers.
        QTest::newRow("found") << 200 << QByteArray(R"([{"name":"A","lat":"31.5","lon":"120.3"},{"display_name":"B, city","lat":31.6,"lon":120.4}])") << 0 << 2;
        // Status 200 with an empty list means ResultNotFound, and status 300 means an ambiguous
        // keyword.
        QTest::newRow("none") << 200 << QByteArray("[]") << int(ResultNotFound) << 0;
        QTest::newRow("ambiguous") << 300 << QByteArray(R"(["x","y"])") << int(AmbiguousKeyword) << 0;
        // A 500 status, a body that is not JSON, a coordinate that is not a number, or a latitude
        // beyond 90 all give ServerError and no places.
        QTest::newRow("server error") << 500 << QByteArray("{}") << int(ServerError) << 0;
        QTest::newRow("not json") << 200 << QByteArray("<html>") << int(ServerError) << 0;
        QTest::newRow("bad coordinate") << 200 << QByteArray(R"([{"name":"A","lat":"north","lon":"120.3"}])") << int(ServerError) << 0;
        QTest::newRow("out of range") << 200 << QByteArray(R"([{"name":"A","lat":95,"lon":120.3}])") << int(ServerError) << 0;
    }

    void placeReplyCodes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, code);
        QFETCH(int, count);
        PoiResult result;
        // The return value is the code, and the result is filled only on success.
        QCOMPARE(readPlaceReply(status, body, 0, &result), code);
        QCOMPARE(result.poiInfoList.size(), count);
        if (count == 2) {
            QCOMPARE(result.poiInfoList.at(0).name, QStringLiteral("A"));
            QCOMPARE(result.poiInfoList.at(0).pt.latitude, 31.5);
            // Without a name the first part of the display name serves.
            QCOMPARE(result.poiInfoList.at(1).name, QStringLiteral("B"));
        }
    }

    void routeReplyReadsStepsNodesAndWayPoints()
    {
        RouteResult result;
        QCOMPARE(readRouteReply(200, osrmTwoSteps(), &result), 0);
        QCOMPARE(result.routes.size(), 1);
        const RouteLine &line = result.routes.first();
        QCOMPARE(line.steps.size(), 2);
        QCOMPARE(line.starting.location.longitude, 120.30);
        QCOMPARE(line.terminal.location.latitude, 31.48);
        // Only the middle of the three entries counts as a way point; the first and last become
        // the start and the end.
        QCOMPARE(line.wayPoints.size(), 1);
        QCOMPARE(line.wayPoints.first().name, QStringLiteral("via"));
        QCOMPARE(line.steps.at(0).direction, 3);          // bearing 90
        QCOMPARE(line.steps.at(1).direction, 6);          // bearing 185 rounds to south
        QCOMPARE(line.steps.at(0).entranceInstruction, QStringLiteral("east"));
        // The instruction joins the maneuver type, the modifier and the road name with spaces.
        QCOMPARE(line.steps.at(1).instruction, QStringLiteral("turn right Renmin Rd"));
        // The step keeps all three geometry points, converted to map points.
        QCOMPARE(line.steps.at(1).pointsCount(), 3);
        const Coordinate last = coordinateForMapPoint(line.steps.at(1).points.last());
        QVERIFY(qAbs(last.latitude - 31.48) < 1e-9);
    }

    // The reply's way point list gives the ends and, between them, the way points; an entry
    // without a readable place only gives up its own part. Its places differ from the steps'
    // here, so each end shows where it came from.
    void routeEndsAndWayPointsFromTheReplyList_data()
    {
        QTest::addColumn<QByteArray>("waypoints");
        QTest::addColumn<double>("startLat");
        QTest::addColumn<double>("endLat");
        QTest::addColumn<QStringList>("wayPoints");
        const QByteArray a = R"({"name":"a","location":[120.29,31.51]})";
        const QByteArray via = R"({"name":"via","location":[120.305,31.505]})";
        const QByteArray b = R"({"name":"b","location":[120.32,31.47]})";
        const QByteArray unreadable = R"({"name":"x","location":[120.3]})";
        const QStringList justVia{QStringLiteral("via")};
        QTest::newRow("all readable") << QByteArray("[" + a + "," + via + "," + b + "]") << 31.51 << 31.47 << justVia;
        // An unreadable end falls back to the steps: 31.50 is the first maneuver's latitude and
        // 31.48 the last geometry point's.
        QTest::newRow("start unreadable")
            << QByteArray("[" + unreadable + "," + via + "," + b + "]") << 31.50 << 31.47 << justVia;
        QTest::newRow("end unreadable") << QByteArray("[" + a + "," + via + "," + unreadable + "]") << 31.51 << 31.48
                                        << justVia;
        // The unreadable middle entry is dropped, and via still counts.
        QTest::newRow("a way point unreadable")
            << QByteArray("[" + a + "," + unreadable + "," + via + "," + b + "]") << 31.51 << 31.47 << justVia;
        QTest::newRow("only a way point readable")
            << QByteArray("[" + unreadable + "," + via + "," + unreadable + "]") << 31.50 << 31.48 << justVia;
        QTest::newRow("ends only") << QByteArray("[" + a + "," + b + "]") << 31.51 << 31.47 << QStringList();
        // A single readable entry gives neither ends nor way points, so both ends fall back to the
        // steps.
        QTest::newRow("one entry") << QByteArray("[" + a + "]") << 31.50 << 31.48 << QStringList();
        QTest::newRow("none") << QByteArray("[]") << 31.50 << 31.48 << QStringList();
    }

    void routeEndsAndWayPointsFromTheReplyList()
    {
        QFETCH(QByteArray, waypoints);
        QFETCH(double, startLat);
        QFETCH(double, endLat);
        QFETCH(QStringList, wayPoints);
        QByteArray body = osrmTwoSteps();
        // The reply's waypoints array is cut off and replaced by the row's, while the steps, and
        // so the fallback ends, stay the same.
        body.truncate(body.indexOf(R"("waypoints":)"));
        // The appended brace closes the outer object again.
        body += R"("waypoints":)" + waypoints + "}";
        RouteResult result;
        QCOMPARE(readRouteReply(200, body, &result), 0);
        const RouteLine &line = result.routes.first();
        QCOMPARE(line.starting.location.latitude, startLat);
        QCOMPARE(line.terminal.location.latitude, endLat);
        QStringList names;
        for (const PlanNode &node : line.wayPoints)
            names << node.name;
        QCOMPARE(names, wayPoints);
        if (!line.wayPoints.isEmpty())
            QCOMPARE(line.wayPoints.first().pt.longitude, 120.305);
    }

    void routeReplyCodes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        // NoRoute maps to ResultNotFound, while NoSegment and Ambiguous both map to
        // AmbiguousRouteAddress.
        QTest::newRow("no route") << 400 << QByteArray(R"({"code":"NoRoute"})") << int(ResultNotFound);
        QTest::newRow("no segment") << 400 << QByteArray(R"({"code":"NoSegment"})") << int(AmbiguousRouteAddress);
        QTest::newRow("ambiguous") << 400 << QByteArray(R"({"code":"Ambiguous"})") << int(AmbiguousRouteAddress);
        // Other error codes, a step without a location and a body that is not JSON all give
        // ServerError, and Ok without routes gives ResultNotFound.
        QTest::newRow("invalid") << 400 << QByteArray(R"({"code":"InvalidQuery"})") << int(ServerError);
        QTest::newRow("ok without routes") << 200 << QByteArray(R"({"code":"Ok","routes":[]})") << int(ResultNotFound);
        QTest::newRow("step without location") << 200
            << QByteArray(R"({"code":"Ok","routes":[{"legs":[{"steps":[{"maneuver":{}}]}]}]})") << int(ServerError);
        QTest::newRow("not json") << 502 << QByteArray("Bad gateway") << int(ServerError);
    }

    void routeReplyCodes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, code);
        RouteResult result;
        QCOMPARE(readRouteReply(status, body, &result), code);
        // No failed reply leaves a partial route behind.
        QVERIFY(result.routes.isEmpty());
    }

    void markerViewsAreReusedByIdentifier()
    {
        MapView map(QRect(0, 0, 320, 480));
        ReusingDelegate delegate;
        map.setDelegate(&delegate);
        // The zoom and centre are set before the markers are added, so their view positions are
        // known.
        map.setZoomLevel(15);
        map.setCenterCoordinate({31.5, 120.3});
        auto a = marker(31.5, 120.3);
        auto b = marker(31.51, 120.3);
        map.addAnnotations({a, b});
        QCOMPARE(delegate.made, 2);
        AnnotationView *viewA = map.viewForAnnotation(a);
        QVERIFY(viewA);
        QCOMPARE(viewA->parentWidget(), &map);
        // The centre offset lifts the image: its bottom edge sits on the point.
        QCOMPARE(viewA->geometry().bottom() + 1, 240);
        QCOMPARE(viewA->x() + viewA->width() / 2, 160);

        // Removal hides the view and puts it aside under its identifier rather than deleting it.
        map.removeAnnotations(map.annotations());
        QVERIFY(map.annotations().isEmpty());
        QVERIFY(viewA->isHidden());
        auto c = marker(31.49, 120.3);
        map.addAnnotation(c);
        // The new marker c gets the view that was put aside: one reuse and no new view.
        QCOMPARE(delegate.reused, 1);
        QCOMPARE(delegate.made, 2);
        // Visibility is only required when the map itself is shown.
        QVERIFY(map.viewForAnnotation(c)->isVisible() || !map.isVisible());
        QCOMPARE(map.viewForAnnotation(c)->annotation(), AnnotationPtr(c));
    }

    void withoutDelegateTheMapShowsItsPin()
    {
        MapView map(QRect(0, 0, 320, 480));
        auto a = marker(31.5, 120.3, QStringLiteral("岚桥"));
        map.addAnnotation(a);
        // With no delegate, the map makes a PinAnnotationView, which can show a callout.
        auto *pin = qobject_cast<PinAnnotationView *>(map.viewForAnnotation(a));
        QVERIFY(pin);
        QVERIFY(pin->canShowCallout());
        map.removeAnnotation(a);
        // A view without identifier is not kept for reuse.
        QTRY_VERIFY(map.findChildren<PinAnnotationView *>().isEmpty());
    }

    // A marker's title (an office's name, a step of a route) is shown as its characters.
    void calloutsShowTheirTitlesAsTheirCharacters_data() { plaintexts::addMarkupRows(); }

    void calloutsShowTheirTitlesAsTheirCharacters()
    {
        QFETCH(QString, text);
        MapView map(QRect(0, 0, 320, 480));
        ReusingDelegate delegate;
        map.setDelegate(&delegate);
        auto a = marker(31.5, 120.3, text);
        map.addAnnotation(a);
        AnnotationView *view = map.viewForAnnotation(a);
        view->setCanShowCallout(true);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        // A tap near the image's corner selects the marker and opens the callout with its title.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(map.calloutView()->isVisible());
        const QString difference = plaintexts::differenceFromPlain(*map.calloutView(), text);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void selectingBringsTheViewToFrontWithItsCallout()
    {
        MapView map(QRect(0, 0, 320, 480));
        // With this flag set, the selected view is raised above its sibling views.
        map.setIsSelectedAnnotationViewFront(true);
        ReusingDelegate delegate;
        map.setDelegate(&delegate);
        auto a = marker(31.5, 120.3, QStringLiteral("first"));
        auto b = marker(31.5, 120.3, QStringLiteral("second"));
        map.addAnnotations({a, b});
        AnnotationView *viewA = map.viewForAnnotation(a);
        viewA->setCanShowCallout(true);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        QTest::mouseClick(viewA, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(delegate.selected, QList<AnnotationView *>{viewA});
        QCOMPARE(map.selectedAnnotations(), QList<AnnotationPtr>{a});
        // In front of the other marker view (the callout stays above both).
        const QObjectList kids = map.children();
        // A later place in children() means the view is stacked higher, so viewA must come after
        // b's view.
        QVERIFY(kids.indexOf(viewA) > kids.indexOf(map.viewForAnnotation(b)));
        QVERIFY(map.calloutView()->isVisible());
        QCOMPARE(map.calloutView()->text(), QStringLiteral("first"));
        // A tap on the bare map closes it.
        QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(20, 400));
        QVERIFY(map.selectedAnnotations().isEmpty());
        QVERIFY(!map.calloutView()->isVisible());
    }

    void animatedCentreArrivesAndPanMoves()
    {
        MapView map(QRect(0, 0, 320, 480));
        map.setZoomLevel(15);
        // The animated move takes time, so the wait polls until the centre arrives.
        map.setCenterCoordinate({31.5, 120.3}, true);
        QTRY_VERIFY(qAbs(map.centerCoordinate().latitude - 31.5) < 1e-7);
        QVERIFY(qAbs(map.centerCoordinate().longitude - 120.3) < 1e-7);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
        // The drag moves 100 pixels to the right in two steps before the release.
        QTest::mousePress(&map, Qt::LeftButton, {}, QPoint(160, 240));
        QTest::mouseMove(&map, QPoint(200, 240));
        QTest::mouseMove(&map, QPoint(260, 240));
        QTest::mouseRelease(&map, Qt::LeftButton, {}, QPoint(260, 240));
        // Dragging right shows what lies west.
        QVERIFY(map.centerCoordinate().longitude < 120.3);
        const double before = map.zoomLevel();
        // A wheel delta of 240, two notches of 120, must raise the zoom by exactly one level.
        QWheelEvent wheel(QPointF(160, 240), map.mapToGlobal(QPointF(160, 240)), {}, QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&map, &wheel);
        QCOMPARE(map.zoomLevel(), before + 1.0);
    }

    void overlaysGetTheirViewsAndGoAway()
    {
        class LineDelegate : public MapViewDelegate
        {
        public:
            std::shared_ptr<OverlayView> viewForOverlay(MapView *, const OverlayPtr &overlay) override
            {
                auto line = std::dynamic_pointer_cast<Polyline>(overlay);
                if (!line)
                    return nullptr;
                // The delegate gives polylines a blue, 6-wide view and gives other overlays none.
                auto view = std::make_shared<PolylineView>(line);
                view->strokeColor = QColor(0, 0, 255);
                view->lineWidth = 6;
                return view;
            }
        } delegate;
        MapView map(QRect(0, 0, 200, 200));
        map.setDelegate(&delegate);
        map.setZoomLevel(15);
        map.setCenterCoordinate({31.5, 120.3});
        const MapPoint pts[2] = {mapPointForCoordinate({31.5, 120.29}), mapPointForCoordinate({31.5, 120.31})};
        auto line = Polyline::polylineWithPoints(pts, 2);
        map.addOverlay(line);
        QVERIFY(map.viewForOverlay(line));
        const QImage shot = map.grab().toImage();
        // The line runs level through the centre, from 120.29 to 120.31 at 31.5, so the middle
        // pixel (100,100) is blue.
        QCOMPARE(shot.pixelColor(100, 100), QColor(0, 0, 255));
        map.removeOverlays(map.overlays());
        QVERIFY(map.overlays().isEmpty());
        // Once the overlay is removed, the same pixel no longer shows the line.
        QVERIFY(map.grab().toImage().pixelColor(100, 100) != QColor(0, 0, 255));
    }

    void searchesThatCannotBeSentAnswerFalse()
    {
        MapManager().start(MapKitSettings{});
        PoiSearch places;
        CitySearchOption option;
        option.city = QStringLiteral("岚桥");
        option.keyword = QStringLiteral("公园");
        QVERIFY(!places.poiSearchInCity(option));   // no service address

        MapKitSettings settings;
        // With a service address set, the remaining failures come from the options alone: a blank
        // keyword, a page capacity of 0, a missing destination or city, and a latitude of 95.
        settings.serviceUrl = QUrl(QStringLiteral("https://127.0.0.1:9/map"));
        MapManager().start(settings);
        option.keyword = QStringLiteral("  ");
        QVERIFY(!places.poiSearchInCity(option));
        option.keyword = QStringLiteral("公园");
        option.pageCapacity = 0;
        QVERIFY(!places.poiSearchInCity(option));

        RouteSearch routes;
        TransitRoutePlanOption transit;
        transit.city = QStringLiteral("岚桥市");
        transit.from.setPt({31.5, 120.3});
        QVERIFY(!routes.transitSearch(transit));    // no destination
        transit.to.setPt({31.6, 120.4});
        transit.city.clear();
        QVERIFY(!routes.transitSearch(transit));    // no city
        DrivingRoutePlanOption driving;
        driving.from.setPt({31.5, 120.3});
        driving.to.setPt({95.0, 120.4});
        QVERIFY(!routes.drivingSearch(driving));
        // The empty settings are put back, so later tests start without a service.
        MapManager().start(MapKitSettings{});
    }

    void typedKeywordsReachTheServiceUnchanged_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::newRow("plus and percent") << QStringLiteral("C++ 100%20");
        QTest::newRow("delimiters") << QStringLiteral("a&city=x#y");
        QTest::newRow("chinese") << QStringLiteral("人民 广场");
    }

    void typedKeywordsReachTheServiceUnchanged()
    {
        QFETCH(QString, keyword);
        CitySearchOption option;
        option.city = QStringLiteral("岚桥");
        option.keyword = keyword;
        QUrl url(QStringLiteral("https://127.0.0.1/map/search"));
        // placeSearchQuery builds five parameters, with the keyword first and the city second.
        url.setQuery(placeSearchQuery(option));
        // Read back as a server reads a form-encoded query, where "+" means a blank.
        QString raw = QString::fromLatin1(url.query(QUrl::FullyEncoded).toLatin1());
        QStringList seen;
        for (const QString &pair : raw.split(QLatin1Char('&'))) {
            const QString value = pair.section(QLatin1Char('='), 1);
            // '+' becomes a space before percent-decoding, as a form decoder does, so a literal
            // plus in the keyword survives only if it was sent percent-encoded.
            seen << QUrl::fromPercentEncoding(QString(value).replace(QLatin1Char('+'), QLatin1Char(' ')).toLatin1());
        }
        QCOMPARE(seen.value(0), keyword);
        QCOMPARE(seen.value(1), QStringLiteral("岚桥"));
        QCOMPARE(seen.size(), 5);
    }

    void routeImagesAreInTheBundle_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"icon_nav_start", "icon_nav_end", "icon_nav_bus", "icon_nav_rail", "icon_direction",
                                 "icon_nav_waypoint"})
            QTest::newRow(name) << QStringLiteral("images/%1.png").arg(QLatin1String(name));
    }

    void routeImagesAreInTheBundle()
    {
        QFETCH(QString, file);
        // The bundle path must be found, and each file below must load as an image.
        const QString bundle = mapKitBundlePath();
        QVERIFY(!bundle.isEmpty());
        QImage image(bundle + QLatin1Char('/') + file);
        QVERIFY(!image.isNull());
        // Each route image is at least 20 by 20 pixels.
        QVERIFY(image.width() >= 20 && image.height() >= 20);
    }

    // Without tiles the map draws a coordinate grid; its labels must stay readable wherever
    // the lines cross, the top-left corner included ("31.5800" once sat on "120.2950").
    void gridLabelsNeverOverlap_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("pixelSize");
        for (double zoom : {12.0, 15.0, 16.5}) {
            for (int pixelSize : {8, 11, 14})
                QTest::addRow("zoom %.1f, %d px", zoom, pixelSize) << zoom << pixelSize;
        }
    }
    void gridLabelsNeverOverlap()
    {
        QFETCH(double, zoom);
        QFETCH(int, pixelSize);
        QFont font;
        font.setPixelSize(pixelSize);
        const QFontMetricsF metrics(font);
        const QRectF view(0, 0, 320, 524);
        // This gives the screen pixels per map unit at this zoom, used below to turn pixel offsets
        // into map units.
        const double scale = pixelsPerMapUnit(zoom);
        const MapPoint crossing = mapPointForCoordinate({31.58, 120.295});
        bool cornerSeen = false;
        // Puts that crossing of the grid at every few pixels of the top-left corner and beyond.
        for (int dx = 0; dx <= 60; dx += 3) {
            for (int dy = 0; dy <= 60; dy += 3) {
                // The centre is chosen so the crossing of 31.58 and 120.295 lands dx, dy pixels
                // from the view's top-left: the half-view offset minus dx, divided by scale. With
                // dx and dy both 0, the crossing sits exactly on the corner.
                const MapPoint center{crossing.x + (view.width() / 2 - dx) / scale,
                                      crossing.y + (view.height() / 2 - dy) / scale};
                const QList<BaseMapLayer::GridLabel> labels = BaseMapLayer::gridLabels(view, center, zoom, metrics);
                // Every placement must produce at least four labels.
                QVERIFY(labels.size() >= 4);
                QStringList texts;
                for (qsizetype i = 0; i < labels.size(); ++i) {
                    texts << labels.at(i).text;
                    for (qsizetype j = i + 1; j < labels.size(); ++j) {
                        // Every pair of labels is compared, and the message names both texts and
                        // the placement.
                        QVERIFY2(!labels.at(i).rect.intersects(labels.at(j).rect),
                                 qPrintable(QStringLiteral("%1 over %2 with the crossing at %3,%4")
                                                .arg(labels.at(i).text, labels.at(j).text).arg(dx).arg(dy)));
                    }
                    // Each label's top-left corner stays inside the view.
                    QVERIFY(view.contains(labels.at(i).rect.topLeft()));
                }
                cornerSeen = cornerSeen
                    || (texts.contains(QStringLiteral("31.5800")) && texts.contains(QStringLiteral("120.2950")));
            }
        }
        // Only at zoom 15 must both labels of that crossing have appeared together at least once.
        if (zoom == 15.0)
            QVERIFY(cornerSeen);
    }
};

QTEST_MAIN(TestMapKit)
#include "tst_mapkit.moc"
