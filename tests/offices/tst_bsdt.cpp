// The tax-office map screen driven by taps and typing, with its searches answered by the
// local stand-in's map service over HTTPS.
#include "OfficesFixture.h"
#include "common/LogCapture.h"
#include "common/PlainTexts.h"
#include "common/PlatformTestMain.h"
#include "platform/mapkit/MapView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"
#include "screens/offices/BsdtViewController.h"
#include "screens/offices/RouteAnnotation.h"
#include "screens/offices/ShowTaxLocation.h"
#include "base/ImageUtils.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QtTest>

using namespace platform::mapkit;

namespace {

// Yields null for any annotation that is not a RouteAnnotation, such as the office's own point
// marker, so callers can filter by this cast.
std::shared_ptr<RouteAnnotation> asNode(const AnnotationPtr &a)
{
    return std::dynamic_pointer_cast<RouteAnnotation>(a);
}

// Collects the route nodes of one kind in the map's annotation order, skipping plain markers;
// tests compare these counts per kind against each route reply.
QList<std::shared_ptr<RouteAnnotation>> nodesOfType(BsdtViewController *map, int type)
{
    QList<std::shared_ptr<RouteAnnotation>> nodes;
    for (const AnnotationPtr &a : map->mapView()->annotations()) {
        if (auto node = asNode(a); node && node->type() == type)
            nodes.append(node);
    }
    return nodes;
}

// Allows 1e-4 degrees on both axes, which is loose enough for coordinates stored as float
// (31.5562f) and read back as double.
bool near(const Coordinate &a, double lat, double lng)
{
    return qAbs(a.latitude - lat) < 1e-4 && qAbs(a.longitude - lng) < 1e-4;
}

// Gives an empty string when no alert is visible, so a comparison with an expected message fails
// instead of touching an empty list.
QString lastAlertMessage()
{
    const auto alerts = platform::AlertView::visibleAlerts();
    return alerts.isEmpty() ? QString() : alerts.last()->message();
}

// Taps button 0 of every visible alert and waits until none remain. init and cleanup call this so
// that an alert left by one test cannot answer the next.
void dismissAlerts()
{
    for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
        alert->tapButton(0);
    QTRY_VERIFY(platform::AlertView::visibleAlerts().isEmpty());
}
} // namespace

// Each test gets a fresh fixture from init. officeA has work hours and officeB has none, and
// aLaterOfficeReplacesTheFirstAndItsRoute relies on that difference.
class TestBsdt : public QObject
{
    Q_OBJECT

    std::unique_ptr<OfficesFixture> fx;
    TaxLocationPtr officeA = OfficesFixture::office(QStringLiteral("东湖区地方税务局"), 31.5562f, 120.3385f,
                                                    QStringLiteral("周一至周五"));
    TaxLocationPtr officeB = OfficesFixture::office(QStringLiteral("西山区地方税务局"), 31.5427f, 120.2688f);

    // The map screen is held by the application delegate, which is null until a screen is first
    // shown or created through BsdtViewController::shared.
    BsdtViewController *map() const { return fx->app().bsdt().get(); }

    // Looks the button up by object name among the details panel's children.
    QPushButton *button(const char *name) const
    {
        return map()->detailsView()->findChild<QPushButton *>(QLatin1String(name));
    }

    // Taps the office's marker, which brings up the panel.
    void openPanel()
    {
        // Taps the centre of the first annotation's view; with only the office marker on the map,
        // that is the office.
        const QList<AnnotationPtr> markers = map()->mapView()->annotations();
        QVERIFY(!markers.isEmpty());
        AnnotationView *view = map()->mapView()->viewForAnnotation(markers.first());
        QVERIFY(view);
        QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
        QVERIFY(map()->detailsView()->isVisible());
    }

    // Clears the field, enters the keyword and presses the query button. The reply arrives
    // asynchronously, so callers wait on foundPlaces with QTRY.
    void searchPlaces(const QString &keyword)
    {
        auto *field = map()->detailsView()->findChild<platform::TextField *>(QStringLiteral("locTextView"));
        QVERIFY(field);
        field->clear();
        // Chinese text arrives through the input method.
        field->setFocus();
        // The keyword is delivered as one committed input-method event to the focused field, and
        // the QCOMPARE confirms the field holds it before the query is sent.
        QInputMethodEvent typing;
        typing.setCommitString(keyword);
        QApplication::sendEvent(field, &typing);
        QCOMPARE(field->text(), keyword);
        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
    }

    // Each entry of the place list carries tag 100 plus its index, so entry 2 has tag 102. The
    // result is null until the list has built that entry, which is why chooseStart waits with
    // QTRY_VERIFY.
    QPushButton *placeEntry(int i) const
    {
        return qobject_cast<QPushButton *>(platform::viewWithTag(map()->detailsView()->findChild<QWidget *>(
                                                                     QStringLiteral("placeList")),
                                                                 100 + i));
    }

    // Finds places for the keyword and chooses the one at index i as start.
    void chooseStart(const QString &keyword, int i)
    {
        openPanel();
        // This snapshot is taken before searching, so the wait below passes only once a new result
        // has replaced it, not on places left over from an earlier search.
        const QList<TaxLocationPtr> before = map()->foundPlaces();
        searchPlaces(keyword);
        // The list must hold more than i places, so that entry i exists to be tapped.
        QTRY_VERIFY(map()->foundPlaces() != before && map()->foundPlaces().size() > i);
        QTRY_VERIFY(placeEntry(i));
        QTest::mouseClick(placeEntry(i), Qt::LeftButton);
        QVERIFY(map()->isStartSelected());
    }

    // Asks for a route and waits for it to be drawn.
    void route(const char *buttonName)
    {
        if (!map()->detailsView()->isVisible())
            openPanel();
        // The overlays are captured before the request. The wait passes only when a new, non-empty
        // list has replaced them, so a line from an earlier route does not count.
        const auto before = map()->mapView()->overlays();
        QTest::mouseClick(button(buttonName), Qt::LeftButton);
        // The panel hides as soon as a route button is pressed, before any reply has arrived.
        QVERIFY(map()->detailsView()->isHidden());
        QTRY_VERIFY(!map()->mapView()->overlays().isEmpty() && map()->mapView()->overlays() != before);
    }

private slots:
    void init()
    {
        // A new fixture per test means a new delegate with no map screen and an empty navigation
        // stack.
        fx = std::make_unique<OfficesFixture>();
        dismissAlerts();
    }

    void cleanup()
    {
        // Alerts are closed before the fixture, and with it the window, is destroyed.
        dismissAlerts();
        fx.reset();
    }

    void firstDisplayDrawsOneMarkerAndHidesThePanel()
    {
        LogCapture log;
        QVERIFY(!fx->app().bsdt());
        // The screen is shown without animation, so the top of the navigation stack can be checked
        // at once.
        showTaxLocationOnMap(officeA, fx->nav(), false);
        QVERIFY(map());
        QCOMPARE(fx->nav()->topViewController(), map());
        QCOMPARE(map()->mapView()->annotations().size(), 1);
        const AnnotationPtr marker = map()->mapView()->annotations().first();
        QVERIFY(near(marker->coordinate(), 31.5562, 120.3385));
        QCOMPARE(marker->title(), officeA->name);
        // The zoom level is set immediately, while the centre may move over time, hence the QTRY
        // on the centre below.
        QCOMPARE(map()->mapView()->zoomLevel(), 15.0);
        QTRY_VERIFY(near(map()->mapView()->centerCoordinate(), 31.5562, 120.3385));
        // The panel is already filled with officeA's texts even though it stays hidden until a
        // marker is tapped.
        QVERIFY(map()->detailsView()->isHidden());
        const QList<QLabel *> labels = map()->detailsView()->findChildren<QLabel *>();
        QStringList texts;
        for (QLabel *l : labels)
            texts << l->text();
        QVERIFY(texts.contains(officeA->name));
        QVERIFY(texts.contains(QStringLiteral("地址:") + officeA->addr));
        QVERIFY(texts.contains(QStringLiteral("联系电话:0510-1234567")));
        QVERIFY(texts.contains(QStringLiteral("工作时间:周一至周五")));
        QVERIFY(log.contains(QStringLiteral("addPointAnnotation current lat:")));
        // The log prints both float coordinates with %f, six decimals; for example, 31.5562f
        // appears as 31.556200.
        QVERIFY(log.contains(QString::asprintf("addPointAnnotation change lat:%f lng:%f", double(officeA->lat),
                                               double(officeA->lng))));
        QVERIFY(log.contains(QStringLiteral("addPointAnnotation worktime:周一至周五")));
        // The office's position becomes the end point for any route asked for later.
        QVERIFY(near(map()->endCoordinate(), 31.5562, 120.3385));
        // The shared bar is opaque from now on, for every screen.
        QVERIFY(!fx->nav()->navigationBar()->isTranslucent());
        // The same screen serves every later caller.
        showTaxLocationOnMap(officeB, fx->nav(), false);
        // The second call with officeB must not create a new screen: the delegate still holds the
        // same pointer.
        QCOMPARE(fx->app().bsdt().get(), map());
    }

    // The feed's name, address and hours are shown as their characters.
    void panelTextsAreDrawnAsTheirCharacters_data() { plaintexts::addMarkupRows(); }

    void panelTextsAreDrawnAsTheirCharacters()
    {
        QFETCH(QString, text);
        // The markup text serves as name, work hours and, on the next line, address, so all three
        // labels are tested with the same characters.
        TaxLocationPtr office = OfficesFixture::office(text, 31.5562f, 120.3385f, text);
        office->addr = text;
        showTaxLocationOnMap(office, fx->nav(), false);
        openPanel();
        // The name label has no prefix, while the address and hours labels carry 地址: and 工作时间:.
        // The exact label text is looked up before its drawing is compared with the plain
        // characters.
        for (const QString &shown :
             QStringList{text, QStringLiteral("地址:") + text, QStringLiteral("工作时间:") + text}) {
            QLabel *label = nullptr;
            for (QLabel *l : map()->detailsView()->findChildren<QLabel *>()) {
                if (l->text() == shown)
                    label = l;
            }
            QVERIFY2(label, qPrintable(shown));
            const QString difference = plaintexts::differenceFromPlain(*label, shown);
            QVERIFY2(difference.isEmpty(), qPrintable(shown + QLatin1Char(' ') + difference));
        }
    }

    void anOlderPlatformKeepsTheTranslucentBar()
    {
        // The device profile reports system version 6.1 only while the screen is shown. It is put
        // back before the assertion, so later tests see the real profile.
        const platform::DeviceProfile before = platform::Screen::profile();
        platform::DeviceProfile old = before;
        old.systemVersion = QStringLiteral("6.1");
        platform::Screen::setProfile(old);
        showTaxLocationOnMap(officeA, fx->nav(), false);
        platform::Screen::setProfile(before);
        // Unlike the first-display test, where the bar turns opaque, this older version leaves the
        // shared bar translucent.
        QVERIFY(fx->nav()->navigationBar()->isTranslucent());
    }

    void twoOfficesAddedBeforeTheFirstDisplay()
    {
        // Offices queued on the shared screen before it is pushed each become one marker when it
        // appears.
        auto screen = BsdtViewController::shared();
        screen->addTaxLocationObjectToArray(officeA);
        screen->addTaxLocationObjectToArray(officeB);
        fx->nav()->pushViewController(screen, false);
        QCOMPARE(map()->mapView()->annotations().size(), 2);
        // The centre goes to the first office queued (A), while the end point and the panel's name
        // come from the last one (B).
        QTRY_VERIFY(near(map()->mapView()->centerCoordinate(), 31.5562, 120.3385));
        QVERIFY(near(map()->endCoordinate(), 31.5427, 120.2688));
        // The first QLabel of the panel holds the office name.
        QVERIFY(map()->detailsView()->findChildren<QLabel *>().first()->text() == officeB->name);
        QVERIFY(map()->detailsView()->isHidden());
    }

    void aLaterOfficeReplacesTheFirstAndItsRoute()
    {
        showTaxLocationOnMap(officeA, fx->nav(), false);
        // The panel pointer is kept to show that the second visit reuses the same widget rather
        // than building a new one.
        QWidget *panel = map()->detailsView();
        chooseStart(QStringLiteral("火车站"), 0);
        route("driveButton");
        // Popping removes the screen from the stack, but the delegate still holds it for the next
        // show.
        fx->nav()->popViewControllerAnimated(false);

        showTaxLocationOnMap(officeB, fx->nav(), false);
        QCOMPARE(map()->mapView()->annotations().size(), 1);
        QCOMPARE(map()->mapView()->annotations().first()->title(), officeB->name);
        // The route line drawn for officeA is removed when officeB is shown.
        QVERIFY(map()->mapView()->overlays().isEmpty());
        QCOMPARE(map()->detailsView(), panel);
        QStringList texts;
        for (QLabel *l : panel->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY(texts.contains(officeB->name));
        QVERIFY(texts.contains(QStringLiteral("地址:") + officeB->addr));
        // An office without work time keeps the earlier one.
        QVERIFY(texts.contains(QStringLiteral("工作时间:周一至周五")));
        // Coming back clears the found places and the chosen start.
        QVERIFY(map()->foundPlaces().isEmpty());
        QVERIFY(!map()->isStartSelected());
    }

    void anEmptyKeywordOrMissingStartOnlyAlerts()
    {
        showTaxLocationOnMap(officeA, fx->nav(), false);
        openPanel();
        // Pressing the query button with an empty field gives the keyword alert and no search.
        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        QCOMPARE(lastAlertMessage(), QStringLiteral("请输入起点关键字"));
        QCOMPARE(platform::AlertView::visibleAlerts().last()->title(), QStringLiteral("错误提示:"));
        dismissAlerts();
        // Each of the three route buttons, pressed with no start chosen, gives the same alert. The
        // checks after the loop show that the panel stays open and the single marker remains.
        for (const char *name : {"transitButton", "driveButton", "walkButton"}) {
            QTest::mouseClick(button(name), Qt::LeftButton);
            QCOMPARE(lastAlertMessage(), QStringLiteral("请选择您想查询的起点位置"));
            dismissAlerts();
        }
        QVERIFY(map()->detailsView()->isVisible());
        QCOMPARE(map()->mapView()->annotations().size(), 1);
    }

    void tenPlacesListedAndOneChosen()
    {
        LogCapture log;
        showTaxLocationOnMap(officeA, fx->nav(), false);
        openPanel();
        searchPlaces(QStringLiteral("广场"));
        QVERIFY(log.contains(QStringLiteral("城市内检索发送成功")));
        // The place reply is asynchronous, so QTRY_COMPARE polls until ten places arrive.
        QTRY_COMPARE(map()->foundPlaces().size(), 10);
        // The place result clears the markers.
        QVERIFY(map()->mapView()->annotations().isEmpty());
        // The log lists each place's point with six decimals and its name; the first is 人民广场 at
        // 31.52, 120.26.
        QVERIFY(log.contains(QStringLiteral("pt:31.520000 120.260000 name:人民广场")));
        auto *list = map()->detailsView()->findChild<platform::TableView *>(QStringLiteral("placeList"));
        // Each place gets its own section with no rows. The entries live in the 20-high section
        // headers.
        QCOMPARE(list->numberOfSections(), 10);
        QCOMPARE(list->rectForHeaderInSection(1).height(), 20.0);
        QCOMPARE(list->numberOfRowsInSection(0), 0);
        QCOMPARE(placeEntry(0)->text(), QStringLiteral("人民广场"));

        // Tapping 2, then 1, then 2 again checks that the final choice sticks after the selection
        // has moved away and back.
        QTest::mouseClick(placeEntry(2), Qt::LeftButton);
        QTest::mouseClick(placeEntry(1), Qt::LeftButton);
        QTest::mouseClick(placeEntry(2), Qt::LeftButton);
        // 31.528, 120.276 is the position of entry 2, the last one tapped.
        QVERIFY(near(map()->startCoordinate(), 31.528, 120.276));
        const QColor chosen(66, 139, 202);
        for (int i = 0; i < 3; ++i) {
            // Pixel (2,2) of each entry's rendering is sampled. The colour 66,139,202 must appear
            // on entry 2 alone.
            const QImage shot = placeEntry(i)->grab().toImage();
            QCOMPARE(shot.pixelColor(2, 2) == chosen, i == 2);
        }
    }

    // A found place's name is shown as its characters: no markup, and no "&" taken for the
    // mark of a keyboard shortcut that would choose the place.
    void placeNamesAreShownAsTheirCharacters()
    {
        showTaxLocationOnMap(officeA, fx->nav(), false);
        openPanel();
        searchPlaces(QStringLiteral("商场"));
        QTRY_COMPARE(map()->foundPlaces().size(), 2);
        QTRY_VERIFY(placeEntry(1));
        // QKeySequence::mnemonic gives the Alt shortcut that a button text would define. It must
        // be empty for both entries, so no '&' in a name acts as a shortcut mark.
        for (int i = 0; i < 2; ++i)
            QVERIFY2(QKeySequence::mnemonic(placeEntry(i)->text()).isEmpty(), qPrintable(placeEntry(i)->text()));
        placeEntry(0)->window()->activateWindow();
        // Alt+N would choose entry 0 if the '&' before N were read as a mark; the start must stay
        // unchosen.
        QTest::keyClick(placeEntry(0)->window(), Qt::Key_N, Qt::AltModifier);
        QVERIFY(!map()->isStartSelected());
        // What the button draws: its text with the shortcut marks taken out, as the style does.
        QPushButton *entry = placeEntry(0);
        // itemTextRect with TextShowMnemonic removes shortcut marks the way drawing does. Its
        // width matches the plain name M&N 商场 only when the button text keeps that '&' as a
        // character.
        const QRect drawn = entry->style()->itemTextRect(entry->fontMetrics(), entry->rect(),
                                                         Qt::AlignCenter | Qt::TextShowMnemonic, true, entry->text());
        QCOMPARE(drawn.width(), entry->fontMetrics().horizontalAdvance(QStringLiteral("M&N 商场")));
        // Entry 1's name holds tags, and the button text carries them unchanged rather than as
        // markup.
        QCOMPARE(placeEntry(1)->text(), QStringLiteral("<b>百货</b>商场"));
    }

    void placeResultsThatFindNothing_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("logLine");
        // Only the ambiguous keyword produces a log line. The server error and empty rows expect
        // none, as their empty logLine shows.
        QTest::newRow("ambiguous") << QStringLiteral("中心") << QStringLiteral("起始点有歧义");
        QTest::newRow("server error") << QStringLiteral("故障") << QString();
        QTest::newRow("nothing") << QStringLiteral("没有这个地方") << QString();
    }

    void placeResultsThatFindNothing()
    {
        QFETCH(QString, keyword);
        QFETCH(QString, logLine);
        showTaxLocationOnMap(officeA, fx->nav(), false);
        // A start is chosen first, so each row also shows that a search finding nothing clears it.
        chooseStart(QStringLiteral("公园"), 1);
        LogCapture log;
        searchPlaces(keyword);
        QTRY_VERIFY(map()->foundPlaces().isEmpty());
        QTRY_VERIFY(!map()->isStartSelected());
        QVERIFY(map()->mapView()->annotations().isEmpty());
        // The ambiguity line must be logged for the ambiguous row and must be absent for the other
        // two.
        QCOMPARE(log.contains(QStringLiteral("起始点有歧义")), !logLine.isEmpty());
    }

    void aSearchThatCannotBeSentAlerts()
    {
        LogCapture log;
        showTaxLocationOnMap(officeA, fx->nav(), false);
        chooseStart(QStringLiteral("公园"), 0);
        // No map service: nothing can be sent.
        MapManager().start(MapKitSettings{});
        // With no service, the place search fails to send and raises its own alert at once.
        searchPlaces(QStringLiteral("广场"));
        QCOMPARE(lastAlertMessage(), QStringLiteral("检索地点，发送失败"));
        QVERIFY(log.contains(QStringLiteral("城市内检索发送失败")));
        dismissAlerts();
        // With a start still chosen, a route request also fails to send. It alerts and leaves the
        // panel open.
        QTest::mouseClick(button("walkButton"), Qt::LeftButton);
        QCOMPARE(lastAlertMessage(), QStringLiteral("检索路线，发送失败"));
        QVERIFY(log.contains(QStringLiteral("walk检索发送失败")));
        QVERIFY(map()->detailsView()->isVisible());
        dismissAlerts();
        fx->nav()->popViewControllerAnimated(false);
        // The next load of a map screen starts the kit with the client's settings again.
        fx->app().setBsdt(nullptr);
        showTaxLocationOnMap(officeA, fx->nav(), false);
        QVERIFY(MapManager::settings().serviceUrl.isValid());
    }

    void oneStepRouteHasNoEndNode()
    {
        showTaxLocationOnMap(officeA, fx->nav(), false);
        chooseStart(QStringLiteral("公园"), 0);   // 东湖公园: one step
        LogCapture log;
        // This uses the start chosen above, one step away from the office.
        route("walkButton");
        QVERIFY(log.contains(QStringLiteral("walk检索发送成功")));
        // A one-step route gives a start node and a direction node but no end node, and no office
        // marker remains, so the map holds 2 annotations.
        QCOMPARE(nodesOfType(map(), RouteAnnotation::Start).size(), 1);
        QCOMPARE(nodesOfType(map(), RouteAnnotation::End).size(), 0);
        QCOMPARE(nodesOfType(map(), RouteAnnotation::Direction).size(), 1);
        QCOMPARE(map()->mapView()->annotations().size(), 2);
        QVERIFY(near(nodesOfType(map(), RouteAnnotation::Start).first()->coordinate(), 31.51, 120.33));
        QCOMPARE(nodesOfType(map(), RouteAnnotation::Start).first()->title(), QStringLiteral("起点"));
    }

    void drivingRouteWithStepsAndWayPoints()
    {
        showTaxLocationOnMap(officeA, fx->nav(), false);
        chooseStart(QStringLiteral("火车站"), 0);
        route("driveButton");
        // The office marker is gone; start, end, three steps and two way points.
        QCOMPARE(nodesOfType(map(), RouteAnnotation::Start).size(), 1);
        QCOMPARE(nodesOfType(map(), RouteAnnotation::End).size(), 1);
        const auto steps = nodesOfType(map(), RouteAnnotation::Direction);
        QCOMPARE(steps.size(), 3);
        const auto wayPoints = nodesOfType(map(), RouteAnnotation::WayPoint);
        QCOMPARE(wayPoints.size(), 2);
        // The sum 1 + 1 + 3 + 2 = 7 accounts for every annotation.
        QCOMPARE(map()->mapView()->annotations().size(), 7);
        const auto end = nodesOfType(map(), RouteAnnotation::End).first();
        QVERIFY(near(end->coordinate(), 31.5562, 120.3385));
        QCOMPARE(end->title(), QStringLiteral("终点"));
        QCOMPARE(steps.at(0)->title(), QStringLiteral("从站前路向东行驶"));

        // Heading east is direction 3: the image turns by 90 degrees.
        QCOMPARE(steps.at(0)->degree(), 90);
        const QImage arrow(map()->getMyBundlePath1(QStringLiteral("images/icon_direction.png")));
        // The step's view shows the arrow image turned by its degree value, compared pixel for
        // pixel with imageRotatedByDegrees.
        QCOMPARE(map()->mapView()->viewForAnnotation(steps.at(0))->image(), imageRotatedByDegrees(arrow, 90));
        // The second step heads south, giving 180, while way points are not turned.
        QCOMPARE(steps.at(1)->degree(), 180);
        QCOMPARE(wayPoints.at(0)->degree(), 0);
        QCOMPARE(wayPoints.at(0)->title(), QStringLiteral("站前路口"));
        // Start and end pins stand on their point.
        AnnotationView *startView = map()->mapView()->viewForAnnotation(nodesOfType(map(), RouteAnnotation::Start).first());
        // The pin is lifted by half its own height; for a 40-high pin the offset is (0, -20),
        // which puts its bottom edge on the coordinate.
        QCOMPARE(startView->centerOffset(), QPointF(0, -startView->height() / 2.0));

        // One line through every step's points, in step order.
        QCOMPARE(map()->mapView()->overlays().size(), 1);
        auto line = std::dynamic_pointer_cast<Polyline>(map()->mapView()->overlays().first());
        QVERIFY(line);
        // All 15 points of the three steps go into one polyline. The first point is the chosen
        // start and the last is the office.
        QCOMPARE(line->pointCount(), 15);
        QVERIFY(near(coordinateForMapPoint(line->points().first()), 31.585, 120.285));
        QVERIFY(near(coordinateForMapPoint(line->points().last()), 31.5562, 120.3385));
        for (int i = 1; i < line->pointCount(); ++i) {
            // The route runs east, south, east: x never decreases.
            QVERIFY(line->points().at(i).x >= line->points().at(i - 1).x);
        }
        auto lineView = std::dynamic_pointer_cast<PolylineView>(map()->mapView()->viewForOverlay(line));
        QVERIFY(lineView);
        // The line is drawn in blue at 0.7 opacity and 3 wide.
        QCOMPARE(lineView->strokeColor, QColor::fromRgbF(0, 0, 1, 0.7));
        QCOMPARE(lineView->lineWidth, 3.0);

        // Any route node brings the panel back.
        AnnotationView *wayView = map()->mapView()->viewForAnnotation(wayPoints.first());
        // This taps a way point's view here, but the same holds for any route node.
        QTest::mouseClick(wayView, Qt::LeftButton, {}, wayView->rect().center());
        QVERIFY(map()->detailsView()->isVisible());
    }

    // Both replies from the station carry two way points; only a driving route marks them.
    void wayPointMarkersOnlyOnDrivingRoutes_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<int>("wayPoints");
        QTest::newRow("driving") << QStringLiteral("driveButton") << 2;
        QTest::newRow("walking") << QStringLiteral("walkButton") << 0;
    }

    void wayPointMarkersOnlyOnDrivingRoutes()
    {
        QFETCH(QString, buttonName);
        QFETCH(int, wayPoints);
        showTaxLocationOnMap(officeA, fx->nav(), false);
        chooseStart(QStringLiteral("火车站"), 0);
        // The temporary byte array lives to the end of this statement, which is long enough for
        // route to find the button.
        route(buttonName.toLatin1().constData());
        QCOMPARE(nodesOfType(map(), RouteAnnotation::WayPoint).size(), wayPoints);
        QCOMPARE(nodesOfType(map(), RouteAnnotation::Direction).size(), 3);
        // The count 5 covers start, end and three steps, and the way point markers add to it.
        QCOMPARE(map()->mapView()->annotations().size(), 5 + wayPoints);
    }

    void transitStepsUseTheRailImage()
    {
        LogCapture log;
        showTaxLocationOnMap(officeA, fx->nav(), false);
        chooseStart(QStringLiteral("火车站"), 0);
        route("transitButton");
        QVERIFY(log.contains(QStringLiteral("处理正常结果")));
        const auto rails = nodesOfType(map(), RouteAnnotation::Rail);
        // The three steps of the transit reply all become rail nodes and none become bus nodes. No
        // way points are marked on a transit route.
        QCOMPARE(rails.size(), 3);
        QCOMPARE(nodesOfType(map(), RouteAnnotation::Bus).size(), 0);
        QCOMPARE(nodesOfType(map(), RouteAnnotation::WayPoint).size(), 0);
        const QImage rail(map()->getMyBundlePath1(QStringLiteral("images/icon_nav_rail.png")));
        for (const auto &node : rails) {
            AnnotationView *view = map()->mapView()->viewForAnnotation(node);
            // Rail node views are dequeued under the rail_node identifier and show the bundle's
            // rail image.
            QCOMPARE(view->reuseIdentifier(), QStringLiteral("rail_node"));
            QCOMPARE(view->image(), rail);
        }
        QCOMPARE(rails.first()->title(), QStringLiteral("乘坐1路公交车到人民路站"));
    }

    void secondRouteFromTheSameStartReusesDirectionViews()
    {
        showTaxLocationOnMap(officeA, fx->nav(), false);
        chooseStart(QStringLiteral("火车站"), 0);
        route("walkButton");
        // These are all annotation views after the first route. The second route's direction views
        // must be among them, that is, reused rather than newly made.
        const QList<AnnotationView *> first = map()->mapView()->findChildren<AnnotationView *>();
        // A new start (east, then north) but the same screen visit.
        chooseStart(QStringLiteral("广场"), 0);
        route("driveButton");
        const auto steps = nodesOfType(map(), RouteAnnotation::Direction);
        QCOMPARE(steps.size(), 2);
        const QImage arrow(map()->getMyBundlePath1(QStringLiteral("images/icon_direction.png")));
        for (const auto &node : steps) {
            AnnotationView *view = map()->mapView()->viewForAnnotation(node);
            QVERIFY(first.contains(view));
            // A reused view is turned again for its new step, so its image must match the arrow
            // rotated by that step's own degree.
            QCOMPARE(view->image(), imageRotatedByDegrees(arrow, float(node->degree())));
        }
        // The second step heads north, which gives degree 0.
        QCOMPARE(steps.at(1)->degree(), 0);
        // And once more without choosing again.
        route("walkButton");
        // Asking again from the same start draws the same two direction nodes, with no duplicates
        // left over.
        QCOMPARE(nodesOfType(map(), RouteAnnotation::Direction).size(), 2);
    }

    void placeSearchAfterARouteKeepsTheLine()
    {
        showTaxLocationOnMap(officeA, fx->nav(), false);
        chooseStart(QStringLiteral("火车站"), 0);
        route("walkButton");
        // The place search clears the markers but keeps the drawn route, so the overlays must be
        // the very same objects.
        const auto line = map()->mapView()->overlays();
        openPanel();
        searchPlaces(QStringLiteral("公园"));
        QTRY_COMPARE(map()->foundPlaces().size(), 3);
        QVERIFY(map()->mapView()->annotations().isEmpty());
        QCOMPARE(map()->mapView()->overlays(), line);
    }

    void routeErrorsEmptyTheMap_data()
    {
        QTest::addColumn<QString>("buttonName");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("transit ambiguous") << QStringLiteral("transitButton")
                                           << QStringLiteral("当路线起终点有歧义时通，获取建议检索起终点");
        QTest::newRow("driving") << QStringLiteral("driveButton") << QString();
        QTest::newRow("walking") << QStringLiteral("walkButton") << QString();
    }

    void routeErrorsEmptyTheMap()
    {
        QFETCH(QString, buttonName);
        QFETCH(QString, logLine);
        showTaxLocationOnMap(officeA, fx->nav(), false);
        chooseStart(QStringLiteral("火车站"), 0);
        route("walkButton");
        // The start chosen earlier is still set when this one replaces it.
        chooseStart(QStringLiteral("公园"), 1);   // 西山公园: no route from there
        // This is the walking line from the first route, which the failed request must remove.
        QVERIFY(map()->mapView()->overlays().size() == 1);
        LogCapture log;
        QTest::mouseClick(button(buttonName.toLatin1().constData()), Qt::LeftButton);
        QTRY_VERIFY(map()->mapView()->overlays().isEmpty());
        QVERIFY(map()->mapView()->annotations().isEmpty());
        if (!logLine.isEmpty())
            QTRY_VERIFY(log.contains(logLine));
        // No normal-result line may appear, so the error path alone emptied the map.
        QVERIFY(!log.contains(QStringLiteral("处理正常结果")));
    }

    void delegatesOnlyWhileOnScreen()
    {
        showTaxLocationOnMap(officeA, fx->nav(), false);
        // While the screen is on top, it is its map view's delegate.
        QCOMPARE(map()->mapView()->delegate(), static_cast<MapViewDelegate *>(map()));
        auto other = std::make_shared<platform::ViewController>();
        fx->nav()->pushViewController(other, false);
        // Pushing another controller detaches the map view's delegate and the text field's
        // delegate.
        QCOMPARE(map()->mapView()->delegate(), nullptr);
        auto *field = map()->detailsView()->findChild<platform::TextField *>(QStringLiteral("locTextView"));
        QCOMPARE(field->delegate(), nullptr);
        fx->nav()->popViewControllerAnimated(false);
        // Popping back restores the text field's delegate.
        QVERIFY(field->delegate());
    }
};

LQ_PLATFORM_TEST_MAIN(TestBsdt)

#include "tst_bsdt.moc"
