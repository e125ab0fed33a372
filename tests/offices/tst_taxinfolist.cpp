// The tax-office list over the stand-in's tax-office feed, driven by taps and swipes.
#include "OfficesFixture.h"
#include "common/LogCapture.h"
#include "common/PlatformTestMain.h"
#include "platform/mapkit/MapView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewTags.h"
#include "screens/offices/BsdtViewController.h"
#include "screens/offices/ShowTaxLocation.h"
#include "screens/offices/TaxInfoListViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Collects the text of every row in a section. Each row is scrolled into view before its cell is
// asked for, and a missing cell gives an empty string, so the list length always equals the row
// count.
QStringList rowNames(platform::TableView *table, int section)
{
    QStringList names;
    for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
        table->scrollToRowAtIndexPath({section, row}, platform::TableView::ScrollPosition::None, false);
        platform::TableViewCell *cell = table->cellForRowAtIndexPath({section, row});
        names << (cell ? cell->textLabel()->text() : QString());
    }
    return names;
}
} // namespace

// The same list controller is pushed for every test. cleanup puts it back on segment 0 with all
// sections closed, so each test starts from the same state.
class TestTaxInfoList : public QObject
{
    Q_OBJECT

    std::unique_ptr<OfficesFixture> fx;
    // One list for the run, as the home screen keeps it.
    std::shared_ptr<TaxInfoListViewController> list;

    platform::TableView *table() const { return list->tableView(); }

    // Scrolls the header into view and finds its button. The button's tag must equal the section
    // index before it is clicked.
    void tapHeader(int section)
    {
        table()->scrollRectToVisible(table()->rectForHeaderInSection(section), false);
        QWidget *header = table()->headerViewForSection(section);
        QVERIFY(header);
        auto *button = header->findChild<QPushButton *>();
        QVERIFY(button);
        QCOMPARE(platform::tag(button), section);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Presses at 160,150 and moves halfway before the full distance, so the table sees a drag
    // rather than a jump. A positive dx moves right.
    void swipe(int dx)
    {
        QWidget *target = table();
        const QPoint from(160, 150);
        QTest::mousePress(target, Qt::LeftButton, {}, from);
        QTest::mouseMove(target, from + QPoint(dx / 2, 0));
        QTest::mouseMove(target, from + QPoint(dx, 0));
        QTest::mouseRelease(target, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }

    // Reads section names from the controller's data rather than from the table, so they are the
    // same whether sections are open or closed.
    QStringList sectionNames() const
    {
        QStringList names;
        for (const TaxLocationPtr &o : list->dataParentArray())
            names << o->name;
        return names;
    }

    // Taps only the headers that are open, since a tap on a closed header would open it.
    void closeAll()
    {
        for (int s = 0; s < list->dataParentArray().size(); ++s) {
            if (list->isSectionOpen(s))
                tapHeader(s);
        }
    }

private slots:
    // The feed is loaded and the screen profile set before the controller is built, so it is
    // created with both.
    void initTestCase()
    {
        OfficesFixture::loadTaxLocationFeed();
        // A short screen, so that an opened section can scroll to the top.
        platform::DeviceProfile small;
        // 320 by 360 is short enough that opening a section leaves room to scroll its header up.
        small.screenSize = QSizeF(320, 360);
        platform::Screen::setProfile(small);
        fx = std::make_unique<OfficesFixture>();
        list = std::make_shared<TaxInfoListViewController>();
    }

    void init()
    {
        fx->nav()->pushViewController(list, false);
    }

    void cleanup()
    {
        fx->nav()->popToViewController(list.get(), false);
        // Returns to segment 0 before closeAll, so the sections closed are the ones for the first
        // segment.
        if (list->segmentControl()->selectedSegmentIndex() != 0)
            list->segmentControl()->tapSegment(0);
        closeAll();
        fx->nav()->popToRootViewControllerAnimated(false);
    }

    void startsClosedOnTheDistrictBureaus()
    {
        QCOMPARE(list->segmentControl()->selectedSegmentIndex(), 0);
        QCOMPARE(list->segmentControl()->titleForSegmentAtIndex(1), QStringLiteral("服务厅"));
        QCOMPARE(sectionNames(), QStringList({QStringLiteral("岚桥市地方税务局直属分局"), QStringLiteral("东湖区地方税务局"),
                                              QStringLiteral("西山区地方税务局"), QStringLiteral("南湾新区地方税务局")}));
        // All four sections start closed, so each has zero rows.
        for (int s = 0; s < 4; ++s)
            QCOMPARE(table()->numberOfRowsInSection(s), 0);
        QCOMPARE(table()->rectForHeaderInSection(0).height(), 60.0);
        auto *label = table()->headerViewForSection(0)->findChild<QLabel *>();
        QCOMPARE(label->text(), QStringLiteral("岚桥市地方税务局直属分局"));
    }

    void headersOpenCloseAndSwitch()
    {
        tapHeader(1);
        QVERIFY(list->isSectionOpen(1));
        // The opened header comes to the top.
        QTRY_COMPARE(table()->contentOffset().y(), table()->rectForHeaderInSection(1).top());
        QVERIFY(table()->contentOffset().y() > 0);
        QCOMPARE(rowNames(table(), 1), QStringList({QStringLiteral("东湖区地税局第一税务所"),
                                                    QStringLiteral("东湖区地税局第二税务所")}));
        tapHeader(1);
        QVERIFY(!list->isSectionOpen(1));
        QCOMPARE(table()->numberOfRowsInSection(1), 0);

        // Opening section 2 while section 1 is open closes section 1.
        tapHeader(1);
        tapHeader(2);
        QVERIFY(!list->isSectionOpen(1));
        QVERIFY(list->isSectionOpen(2));
        QCOMPARE(table()->numberOfRowsInSection(1), 0);
        QCOMPARE(rowNames(table(), 2), QStringList({QStringLiteral("西山区地税局惠山税务所")}));
    }

    void anOfficeWithoutSubOfficesOpensToItself()
    {
        tapHeader(0);
        // Section 0 has no sub-offices, so its one row is the office itself.
        QCOMPARE(rowNames(table(), 0), QStringList({QStringLiteral("岚桥市地方税务局直属分局")}));
        LogCapture log;
        table()->tapRow({0, 0});
        auto map = fx->app().bsdt();
        QVERIFY(map);
        QCOMPARE(fx->nav()->topViewController(), map.get());
        QCOMPARE(map->mapView()->annotations().size(), 1);
        QCOMPARE(map->mapView()->annotations().first()->title(), QStringLiteral("岚桥市地方税务局直属分局"));
        // The log line is the office name followed by four equals signs.
        QVERIFY(log.contains(QStringLiteral("岚桥市地方税务局直属分局====")));
    }

    void aChosenRowReplacesWhateverTheMapShowed()
    {
        // Shown from elsewhere first (as the web page bridge does).
        auto other = std::make_shared<TaxLocationObject>();
        other->name = QStringLiteral("别处的税务所");
        other->lat = 31.4;
        other->lng = 120.1;
        // Showing a location and popping the map leaves the app's map holding that location, which
        // the row tap must then replace.
        showTaxLocationOnMap(other, fx->nav(), false);
        fx->nav()->popViewControllerAnimated(false);
        tapHeader(1);
        table()->tapRow({1, 1});
        auto map = fx->app().bsdt();
        QCOMPARE(fx->nav()->topViewController(), map.get());
        QCOMPARE(map->mapView()->annotations().size(), 1);
        QCOMPARE(map->mapView()->annotations().first()->title(), QStringLiteral("东湖区地税局第二税务所"));
        // Exactly one object remains, so the earlier location was dropped and not added to.
        QCOMPARE(map->taxLocationObjects().size(), 1);
    }

    void swipesMoveTheSwitch()
    {
        // A right swipe on the first segment and a left swipe on the last one change nothing.
        swipe(120);   // right on the district bureaus: nothing
        QCOMPARE(list->currentTaxLocTypeIndex(), 0);
        swipe(-120);  // left: service halls
        QCOMPARE(list->currentTaxLocTypeIndex(), 1);
        QCOMPARE(list->segmentControl()->selectedSegmentIndex(), 1);
        QCOMPARE(sectionNames().first(), QStringLiteral("市民中心办税服务厅"));
        // The second segment has 3 sections, against 4 on the first.
        QCOMPARE(table()->numberOfSections(), 3);
        swipe(-120);  // left again: nothing
        QCOMPARE(list->currentTaxLocTypeIndex(), 1);
        swipe(120);
        QCOMPARE(list->currentTaxLocTypeIndex(), 0);
        QCOMPARE(list->segmentControl()->selectedSegmentIndex(), 0);
    }

    void switchingKeepsTheOpenPosition()
    {
        tapHeader(2);
        list->segmentControl()->tapSegment(1);
        QCOMPARE(list->currentTaxLocTypeIndex(), 1);
        // The open section index survives the switch, and its rows now come from the new segment's
        // third section.
        QVERIFY(list->isSectionOpen(2));
        QCOMPARE(rowNames(table(), 2), QStringList({QStringLiteral("南湾新区办税服务厅")}));
    }

    void fewerToMoreAndOpenTheLast()
    {
        list->segmentControl()->tapSegment(1);
        QCOMPARE(table()->numberOfSections(), 3);
        list->segmentControl()->tapSegment(0);
        QCOMPARE(table()->numberOfSections(), 4);
        // After switching back from 3 sections to 4, the fourth header must exist and open.
        tapHeader(3);
        QCOMPARE(rowNames(table(), 3), QStringList({QStringLiteral("南湾新区地方税务局")}));
    }

    void cleanupTestCase()
    {
        // Releases the list before the fixture that holds its navigation.
        list.reset();
        fx.reset();
    }
};

LQ_PLATFORM_TEST_MAIN(TestTaxInfoList)

#include "tst_taxinfolist.moc"
