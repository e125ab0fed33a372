// The map kit's searches against the stand-in's map service over real HTTPS.
#include "common/BureauControl.h"
#include "platform/mapkit/MapView.h"
#include "platform/mapkit/PoiSearch.h"
#include "platform/mapkit/RouteSearch.h"
#include "screens/offices/MapKitSetup.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

using namespace platform::mapkit;

namespace {
// Collector implements both delegate interfaces, so one object can watch either kind of search.
// Each callback calls store, which bumps calls and records kind and code, and then copies the
// result. The tests wait for calls to reach 1 and only then read the other fields.
struct Collector : PoiSearchDelegate, RouteSearchDelegate {
    int calls = 0;
    // -1 marks that no callback has stored a code yet.
    int code = -1;
    QString kind;
    PoiResult places;
    RouteResult routes;
    // The comma operator runs store before the result is copied, so one callback sets kind, code
    // and places together.
    void onGetPoiResult(PoiSearch *, const PoiResult &r, int c) override { store(QStringLiteral("poi"), c), places = r; }
    // All three route callbacks write the same routes field. Only kind tells which one fired, and
    // routes() checks it.
    void onGetTransitRouteResult(RouteSearch *, const RouteResult &r, int c) override { store(QStringLiteral("transit"), c), routes = r; }
    void onGetDrivingRouteResult(RouteSearch *, const RouteResult &r, int c) override { store(QStringLiteral("driving"), c), routes = r; }
    void onGetWalkingRouteResult(RouteSearch *, const RouteResult &r, int c) override { store(QStringLiteral("walking"), c), routes = r; }
    void store(const QString &k, int c)
    {
        ++calls;
        kind = k;
        code = c;
    }
};

// Builds a plan node that carries nothing but a point, which is all the route searches here are
// given.
PlanNode at(double lat, double lng)
{
    PlanNode n;
    n.setPt({lat, lng});
    return n;
}
} // namespace

class TestMapService : public QObject
{
    Q_OBJECT
private slots:
    // Starts the kit once with the client settings for every test. The tile test restarts it with
    // other settings and then restores these.
    void initTestCase() { MapManager().start(clientMapKitSettings()); }

    // Each row gives a keyword, the code the delegate must receive and the number of places
    // expected. Every row with a non-zero code expects no places.
    void placeSearch_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("count");
        QTest::newRow("one") << QStringLiteral("火车站") << 0 << 1;
        QTest::newRow("ten") << QStringLiteral("广场") << 0 << 10;
        QTest::newRow("ambiguous") << QStringLiteral("中心") << int(AmbiguousKeyword) << 0;
        QTest::newRow("server error") << QStringLiteral("故障") << int(ServerError) << 0;
        QTest::newRow("nothing") << QStringLiteral("月球") << int(ResultNotFound) << 0;
    }

    // The delegate is set before the request goes out. The call returning true only means the
    // request was sent, and the answer arrives later through the delegate.
    void placeSearch()
    {
        QFETCH(QString, keyword);
        QFETCH(int, code);
        QFETCH(int, count);
        Collector c;
        PoiSearch search;
        search.setDelegate(&c);
        CitySearchOption option;
        option.city = QStringLiteral("岚桥");
        option.keyword = keyword;
        QVERIFY(search.poiSearchInCity(option));
        // QTRY_COMPARE keeps processing events until the comparison holds or its timeout ends.
        // Requiring exactly 1 also catches a second, duplicate callback.
        QTRY_COMPARE(c.calls, 1);
        QCOMPARE(c.code, code);
        QCOMPARE(c.places.poiInfoList.size(), count);
    }

    // The destination is fixed in routes(), so the rows vary only the kind and the start point. A
    // steps value of 0 means no route line is expected.
    void routes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("fromLat");
        QTest::addColumn<double>("fromLng");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("wayPoints");
        // For example, driving from 31.585,120.285 expects code 0 and a first route of 3 steps
        // with 2 way points.
        QTest::newRow("driving, several steps") << QStringLiteral("driving") << 31.585 << 120.285 << 0 << 3 << 2;
        QTest::newRow("walking, several steps") << QStringLiteral("walking") << 31.585 << 120.285 << 0 << 3 << 2;
        QTest::newRow("walking, one step") << QStringLiteral("walking") << 31.51 << 120.33 << 0 << 1 << 0;
        QTest::newRow("transit, two steps") << QStringLiteral("transit") << 31.52 << 120.26 << 0 << 2 << 0;
        QTest::newRow("transit, ambiguous") << QStringLiteral("transit") << 31.49 << 120.24 << int(AmbiguousRouteAddress) << 0 << 0;
        QTest::newRow("driving, none") << QStringLiteral("driving") << 31.49 << 120.24 << int(ResultNotFound) << 0 << 0;
    }

    void routes()
    {
        QFETCH(QString, kind);
        QFETCH(double, fromLat);
        QFETCH(double, fromLng);
        QFETCH(int, code);
        QFETCH(int, steps);
        QFETCH(int, wayPoints);
        Collector c;
        RouteSearch search;
        search.setDelegate(&c);
        const PlanNode from = at(fromLat, fromLng);
        const PlanNode to = at(31.5562, 120.3385);
        bool sent = false;
        // A transit search also takes a city name. Driving and walking take only the two nodes.
        if (kind == QLatin1String("transit"))
            sent = search.transitSearch({QStringLiteral("岚桥市"), from, to});
        else if (kind == QLatin1String("driving"))
            sent = search.drivingSearch({from, to});
        else
            sent = search.walkingSearch({from, to});
        QVERIFY(sent);
        QTRY_COMPARE(c.calls, 1);
        // Checks that the callback matching the request fired, not one for another kind of route.
        QCOMPARE(c.kind, kind);
        QCOMPARE(c.code, code);
        // The route list must be empty exactly when no steps are expected. For example, "transit,
        // ambiguous" gets AmbiguousRouteAddress with an empty list.
        QCOMPARE(c.routes.routes.isEmpty(), steps == 0);
        if (steps) {
            const RouteLine &line = c.routes.routes.first();
            QCOMPARE(line.steps.size(), steps);
            QCOMPARE(line.wayPoints.size(), wayPoints);
            // The coordinates come back as doubles, so they are compared within 1e-5 degrees
            // rather than exactly. The end is checked by latitude and the start by longitude.
            QVERIFY(qAbs(line.terminal.location.latitude - 31.5562) < 1e-5);
            QVERIFY(qAbs(line.starting.location.longitude - fromLng) < 1e-5);
        }
    }

    // Swaps the global agent for a probe value and clears the recorded requests. It then runs one
    // search and puts the old agent back before the comparisons, so a failing comparison cannot
    // leave the probe agent set.
    void searchesNameTheAgentTheApplicationGives()
    {
        const QString neutral = MapManager::userAgent();
        MapManager::setUserAgent(QStringLiteral("probe-agent/2.0"));
        // After the reset, the only recorded request should be this search, which is why exactly
        // one hit is expected.
        QVERIFY(BureauControl::reset());
        Collector c;
        PoiSearch search;
        search.setDelegate(&c);
        CitySearchOption option;
        option.city = QStringLiteral("岚桥");
        option.keyword = QStringLiteral("火车站");
        QVERIFY(search.poiSearchInCity(option));
        QTRY_COMPARE(c.calls, 1);
        MapManager::setUserAgent(neutral);
        const QList<BureauControl::Hit> hits = BureauControl::hits();
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.first().path, QStringLiteral("/map/search"));
        QCOMPARE(hits.first().userAgent, QStringLiteral("probe-agent/2.0"));
    }

    // Restarts the kit with a tile address under the service URL and a tile cache in a temporary
    // directory. The test then checks the download, the stored files and a second paint from the
    // cache.
    void baseMapTilesComeFromTheTileAddressAndStayOnDisk()
    {
        QVERIFY(BureauControl::reset());
        QTemporaryDir cache;
        MapKitSettings settings = clientMapKitSettings();
        // The {z}, {x} and {y} placeholders are left in the template for the kit to fill.
        settings.tileUrlTemplate = settings.serviceUrl.toString() + QStringLiteral("/tiles/{z}/{x}/{y}.png");
        settings.tileCacheDirectory = cache.path();
        MapManager().start(settings);
        const QColor tile(170, 211, 223);
        {
            MapView map(QRect(0, 0, 200, 200));
            map.setZoomLevel(15);
            map.setCenterCoordinate({31.5, 120.3});
            QVERIFY(map.hasBaseMapTiles());
            map.show();
            QVERIFY(QTest::qWaitForWindowExposed(&map));
            // Waits until the centre pixel shows the expected colour, which means a tile was
            // fetched and painted.
            QTRY_COMPARE(map.grab().toImage().pixelColor(100, 100), tile);
        }
        // Searches subdirectories too, since only the .png extension is assumed about the cache
        // layout.
        int files = 0;
        for (QDirIterator it(cache.path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++files;
        QVERIFY(files >= 1);
        // Tiles name the kit's agent too.
        const QList<BureauControl::Hit> hits = BureauControl::hits();
        QVERIFY(!hits.isEmpty());
        for (const BureauControl::Hit &hit : hits) {
            QVERIFY2(hit.path.startsWith(QLatin1String("/map/tiles/")), qPrintable(hit.path));
            // The agent was restored in the earlier test, so the current agent is what each tile
            // request must carry.
            QCOMPARE(hit.userAgent, MapManager::userAgent());
        }
        // A new map paints the kept tiles at once, before any answer could arrive.
        MapView again(QRect(0, 0, 200, 200));
        again.setZoomLevel(15);
        again.setCenterCoordinate({31.5, 120.3});
        // A plain QCOMPARE with no waiting. The colour must already be there on the first grab,
        // which only the files on disk can supply.
        QCOMPARE(again.grab().toImage().pixelColor(100, 100), tile);
        // Puts the original settings back for later tests. The temporary cache is removed when the
        // function ends.
        MapManager().start(clientMapKitSettings());
    }

    // Checks that no callback reaches the collector in three cases: a delegate cleared after the
    // request was sent, a request sent with no delegate, and a search deleted before its answers
    // arrive.
    void aResultWithoutDelegateIsDropped()
    {
        Collector c;
        auto search = std::make_unique<PoiSearch>();
        search->setDelegate(&c);
        CitySearchOption option;
        option.city = QStringLiteral("岚桥");
        option.keyword = QStringLiteral("公园");
        QVERIFY(search->poiSearchInCity(option));
        // Clearing the delegate after the first request tests that the delegate set when the
        // answer arrives is the one that counts, not the one set when it was sent.
        search->setDelegate(nullptr);
        QVERIFY(search->poiSearchInCity(option));
        // Deleting the search while its answer is on the way is safe too.
        search.reset();
        // Waits a fixed 300 ms because there is no callback whose arrival could be awaited.
        QTest::qWait(300);
        QCOMPARE(c.calls, 0);
    }
};

QTEST_MAIN(TestMapService)
#include "tst_mapservice.moc"
