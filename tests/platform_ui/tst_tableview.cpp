/*
 * Exercises TableView end to end against Source, a test class that is both data source and
 * delegate and records how many cells it was asked for, how many it created and which rows the
 * delegate saw selected. Each case attaches the source, shows the table and waits for exposure,
 * then checks layout rectangles, which cells exist, cell reuse, taps and drags, header buttons
 * that reload the table, and the table's own header and footer views. No row height is given, and
 * the rows checked come out 44 high.
 */
#include "common/PlatformTestMain.h"

#include "common/PlainTexts.h"

#include "platform/ui/TableView.h"
#include "platform/ui/ViewTags.h"

#include <QLabel>
#include <QPushButton>

using platform::IndexPath;
using platform::TableView;
using platform::TableViewCell;

namespace {

// Sections of rows with numbered texts; the section headers are buttons tagged 100 + s that
// open and close their section, as the client's accordion lists do.
class Source : public QObject, public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    explicit Source(QList<int> rows) : rows(std::move(rows)) {}

    int numberOfSectionsInTableView(TableView *) override { return int(rows.size()); }
    // In accordion mode only the open section reports rows; with open at −1 every section is
    // closed.
    int numberOfRowsInSection(TableView *, int s) override { return accordion && open != s ? 0 : rows.at(s); }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &ip) override
    {
        // asked counts every request, made only cells built because none could be dequeued; the
        // gap between them shows reuse.
        ++asked;
        auto *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        if (!cell) {
            cell = new TableViewCell(TableViewCell::CellStyle::Default, QStringLiteral("Cell"));
            ++made;
        }
        // A null text gives numbered rows, section-row; any set text, even an empty one, replaces
        // it on every row.
        cell->textLabel()->setText(text.isNull() ? QStringLiteral("%1-%2").arg(ip.section).arg(ip.row) : text);
        return cell;
    }
    qreal heightForHeaderInSection(TableView *, int) override { return headerHeight; }
    QWidget *viewForHeaderInSection(TableView *table, int s) override
    {
        // A header height of zero means no header view at all.
        if (headerHeight <= 0)
            return nullptr;
        auto *button = new QPushButton(QStringLiteral("section %1").arg(s));
        platform::setTag(button, 100 + s);
        // The click toggles this section open or closed and reloads the table from inside the
        // button's own click, which replaces this very button.
        QObject::connect(button, &QPushButton::clicked, this, [this, table, s] {
            open = open == s ? -1 : s;
            table->reloadData();
        });
        return button;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &ip) override { selected << ip; }

    QList<int> rows;
    QString text; // every row's text instead of its numbers
    bool accordion = false;
    // Index of the open section in accordion mode, −1 for none.
    int open = -1;
    qreal headerHeight = 0;
    int asked = 0;
    int made = 0;
    QList<IndexPath> selected;
};

} // namespace

class TestTableView : public QObject
{
    Q_OBJECT
private slots:
    void sectionsRowsAndGeometry()
    {
        Source source({2, 0, 3});
        source.headerHeight = 30;
        TableView table(QRect(0, 0, 320, 480), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));

        QCOMPARE(table.numberOfSections(), 3);
        QCOMPARE(table.numberOfRowsInSection(2), 3);
        // Section 0 is a 30 header plus two 44 rows, 118 in all; section 1 is a bare 30 header
        // starting there.
        QCOMPARE(table.rectForHeaderInSection(1), QRectF(0, 118, 320, 30));
        // Section 1 adds no rows, so section 2's header starts at 148 and its row 1 at 148 + 30 +
        // 44 = 222.
        QCOMPARE(table.rectForRowAtIndexPath({2, 1}), QRectF(0, 148 + 30 + 44, 320, 44));
        TableViewCell *cell = table.cellForRowAtIndexPath({2, 1});
        QVERIFY(cell);
        QCOMPARE(cell->textLabel()->text(), QStringLiteral("2-1"));
        QCOMPARE(cell->geometry(), QRect(0, 222, 320, 44));
        QCOMPARE(table.indexPathForCell(cell), IndexPath({2, 1}));
        // All five rows fit in the 480-high view, so each one is visible.
        QCOMPARE(table.indexPathsForVisibleRows().size(), 5);
        // Headers are found by tag inside the table.
        QVERIFY(platform::viewWithTag(&table, 102));
        // Section 2's header covers 148–178, so 150 is no row while 180 falls in its row 0
        // (178–222).
        QCOMPARE(table.indexPathForRowAtPoint(QPointF(10, 150)), std::nullopt);   // a header
        QCOMPARE(table.indexPathForRowAtPoint(QPointF(10, 180)), IndexPath({2, 0}));
    }

    void longTablesBuildOnlyWhatIsInSight()
    {
        Source source({1000});
        TableView table(QRect(0, 0, 320, 440), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // 1000 rows of 44 make 44000 points; the 440-high view shows exactly 10 of them, and only
        // those are requested.
        QCOMPARE(source.asked, 10);
        QCOMPARE(table.contentView()->height(), 44000);

        table.scrollToRowAtIndexPath({0, 999}, TableView::ScrollPosition::Bottom, false);
        // Bottom alignment puts the end of row 999 at the view's bottom: 44000 − 440.
        QCOMPARE(table.contentOffset().y(), 44000.0 - 440);
        QVERIFY(table.cellForRowAtIndexPath({0, 999}));
        QCOMPARE(table.cellForRowAtIndexPath({0, 999})->textLabel()->text(), QStringLiteral("0-999"));
        QVERIFY(!table.cellForRowAtIndexPath({0, 0}));
        // Ten more requests for rows 990–999 and none for the rows jumped over.
        QCOMPARE(source.asked, 20);
        // The cells that left were reused for the new rows.
        QCOMPARE(source.made, 10);

        for (int y = 0; y < 44000; y += 97)
            table.setContentOffset(QPointF(0, y));
        // Steps of 97 are not multiples of 44, so 11 rows can be partly in view at once; the bound
        // keeps the created cells near that however far the table scrolls.
        QVERIFY2(source.made <= 12, qPrintable(QString::number(source.made)));
        QVERIFY(table.visibleCells().size() <= 12);
    }

    // Rows of two kinds: each kind's cells go back to its own rows only.
    void cellsAreReusedByKind()
    {
        class TwoKinds : public platform::TableViewDataSource
        {
        public:
            int made = 0;
            int numberOfRowsInSection(TableView *, int) override { return 1000; }
            TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &ip) override
            {
                // Even and odd rows use different identifiers and styles, so a cell handed to the
                // wrong kind shows up as a wrong style below.
                const bool odd = ip.row % 2;
                const QString kind = odd ? QStringLiteral("odd") : QStringLiteral("even");
                auto *cell = table->dequeueReusableCellWithIdentifier(kind);
                if (!cell) {
                    cell = new TableViewCell(odd ? TableViewCell::CellStyle::Value1 : TableViewCell::CellStyle::Default, kind);
                    ++made;
                }
                cell->textLabel()->setText(QString::number(ip.row));
                return cell;
            }
        } source;
        TableView table(QRect(0, 0, 320, 440), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        for (int y = 0; y <= 44000; y += 131)
            table.setContentOffset(QPointF(0, y));
        QVERIFY2(source.made <= 12, qPrintable(QString::number(source.made)));
        for (const IndexPath &ip : table.indexPathsForVisibleRows()) {
            TableViewCell *cell = table.cellForRowAtIndexPath(ip);
            // Each visible cell must have its row's style and text, so every dequeued cell came
            // from its own kind.
            QCOMPARE(cell->style(), ip.row % 2 ? TableViewCell::CellStyle::Value1 : TableViewCell::CellStyle::Default);
            QCOMPARE(cell->textLabel()->text(), QString::number(ip.row));
        }
        // The loop's last offset, 43885, passes the 43560 maximum and is clamped, leaving row 999
        // in view.
        QCOMPARE(table.cellForRowAtIndexPath({0, 999})->textLabel()->text(), QStringLiteral("999"));
    }

    // Reading and scrolling through a 1,000-row table (cost measured, not asserted).
    void benchmarkLongTable()
    {
        Source source({1000});
        TableView table(QRect(0, 0, 320, 504), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Each round reloads, then steps down 220 points, five rows, at a time; QBENCHMARK repeats
        // the block as often as it needs for a stable time.
        QBENCHMARK {
            table.reloadData();
            for (int y = 0; y < 44000; y += 220)
                table.setContentOffset(QPointF(0, y));
        }
    }

    void tapsSelectAndTellTheDelegate()
    {
        Source source({3, 3});
        TableView table(QRect(0, 0, 320, 480), TableView::Style::Grouped, nullptr);
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));

        TableViewCell *cell = table.cellForRowAtIndexPath({1, 2});
        QVERIFY(cell);
        // The table is its own top-level window, so a point mapped into table coordinates is also
        // a window point.
        QTest::mouseClick(table.window()->windowHandle(), Qt::LeftButton, {},
                          cell->mapTo(&table, cell->rect().center()));
        QCOMPARE(source.selected, QList<IndexPath>{IndexPath({1, 2})});
        QCOMPARE(table.indexPathForSelectedRow(), IndexPath({1, 2}));
        QVERIFY(cell->isSelected());

        // tapRow behaves as a user tap: the delegate hears of it and the earlier cell loses its
        // selection.
        table.tapRow({0, 1});
        QCOMPARE(source.selected.last(), IndexPath({0, 1}));
        QVERIFY(!cell->isSelected());

        // Selection from code does not reach the delegate.
        table.selectRowAtIndexPath({0, 0});
        QCOMPARE(source.selected.size(), 2);
        // With selection off, even a tap is ignored.
        table.setAllowsSelection(false);
        table.tapRow({0, 2});
        QCOMPARE(source.selected.size(), 2);
    }

    void draggingACellScrollsInsteadOfChoosingIt()
    {
        Source source({40});
        TableView table(QRect(0, 0, 320, 440), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QWindow *window = table.window()->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(160, 300));
        for (int y = 290; y >= 150; y -= 10)
            QTest::mouseMove(window, QPoint(160, y));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(160, 150));
        // The content follows the pointer one to one: a 150-point upward drag gives offset 150.
        QCOMPARE(table.contentOffset(), QPointF(0, 150));
        QVERIFY(source.selected.isEmpty());
        QVERIFY(!table.indexPathForSelectedRow());

        // A short wobble is still a tap.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(160, 20));
        QTest::mouseMove(window, QPoint(162, 22));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(162, 22));
        // The press at y 20 plus the 150 offset lands at 170 in the content, in row 3 (132–176); 2
        // points of movement still counts as a tap.
        QCOMPARE(source.selected, QList<IndexPath>{IndexPath({0, 3})});
    }

    // The header's own button reloads the table that holds it.
    void headerButtonsReloadTheirTable()
    {
        Source source({2, 1, 4});
        source.accordion = true;
        source.headerHeight = 60;
        TableView table(QRect(0, 0, 320, 400), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // Every section starts closed, so section 2 has no rows.
        QCOMPARE(table.numberOfRowsInSection(2), 0);

        auto *header = platform::viewWithTag<QPushButton>(&table, 102);
        QVERIFY(header);
        QTest::mouseClick(header, Qt::LeftButton);
        // The click reloads at once, so the new rows are there without waiting.
        QCOMPARE(table.numberOfRowsInSection(2), 4);
        QVERIFY(table.cellForRowAtIndexPath({2, 0}));
        // The old header goes after the click; a new one stands in its place.
        QPointer<QPushButton> old(header);
        // The pointer is taken after the click, so the button outlives the handler that reloaded
        // the table and is deleted only once events are processed.
        QTRY_VERIFY(old.isNull());
        auto *fresh = platform::viewWithTag<QPushButton>(&table, 102);
        QVERIFY(fresh && fresh->isVisible());
        QTest::mouseClick(fresh, Qt::LeftButton);
        QCOMPARE(table.numberOfRowsInSection(2), 0);
        QVERIFY(!table.cellForRowAtIndexPath({2, 0}));
    }

    void scrollingAndRectangles()
    {
        Source source({5, 5, 5, 5});
        source.headerHeight = 60;
        TableView table(QRect(0, 0, 320, 300), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        table.setDelegate(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The first header holds the focus; scrolling it away must not scroll back to the next.
        platform::viewWithTag(&table, 100)->setFocus();
        const QRectF header = table.rectForHeaderInSection(2);
        // Each section is a 60 header plus five 44 rows, 280 in all, so section 2 starts at 2 ×
        // 280 = 560.
        QCOMPARE(header, QRectF(0, 2 * 280, 320, 60));
        table.setContentOffset(header.topLeft(), false);
        QCOMPARE(table.contentOffset(), QPointF(0, 560));
        QVERIFY(table.headerViewForSection(2));
        // At offset 560 header 0 (0–60) is out of view, and the table keeps no view for it even
        // though it held focus.
        QVERIFY(!table.headerViewForSection(0));
        // An offset beyond the content stops at its end.
        table.setContentOffset(QPointF(0, 5000), false);
        // The maximum offset is content minus view: 4 × 280 − 300 = 820.
        QCOMPARE(table.contentOffset(), QPointF(0, 4 * 280 - 300));
        table.setContentOffset(QPointF(0, 0), true);
        // An animated scroll reaches 0 only over time, hence the retrying compare.
        QTRY_COMPARE(table.contentOffset(), QPointF(0, 0));
        QVERIFY(table.cellForRowAtIndexPath({0, 0}));
    }

    void tableHeaderFooterAndEmptySource()
    {
        Source source({});
        TableView table(QRect(0, 0, 320, 300), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        auto *top = new QLabel(QStringLiteral("top"));
        top->resize(100, 50);
        table.setTableHeaderView(top);
        auto *bottom = new QLabel(QStringLiteral("bottom"));
        bottom->resize(100, 20);
        table.setTableFooterView(bottom);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QCOMPARE(table.numberOfSections(), 0);
        // The table header keeps its own height but is stretched to the table's width, and with no
        // rows the footer sits right under it.
        QCOMPARE(top->geometry(), QRect(0, 0, 320, 50));
        QCOMPARE(bottom->geometry(), QRect(0, 50, 320, 20));

        source.rows = {2};
        table.reloadData();
        QCOMPARE(table.rectForRowAtIndexPath({0, 0}).top(), 50.0);
        // After the reload the two rows sit under the header from 50, and the footer moves down by
        // 2 × 44 = 88.
        QCOMPARE(bottom->geometry().top(), 50 + 88);
    }

    void aSourceSetOnAShownTableIsRead()
    {
        Source source({3});
        TableView table(QRect(0, 0, 320, 300), TableView::Style::Plain, nullptr);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        table.setDataSource(&source);
        // Setting a source on a shown table loads it without an explicit reloadData; the cells may
        // arrive later, so this retries.
        QTRY_VERIFY(!table.findChildren<TableViewCell *>().isEmpty());
        // The three rows are asked for only once in total.
        QCOMPARE(source.asked, 3);
    }

    void sourceGoneLeavesAnEmptyTable()
    {
        auto source = std::make_unique<Source>(QList<int>{3});
        TableView table(QRect(0, 0, 320, 300), TableView::Style::Plain, nullptr);
        table.setDataSource(source.get());
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        QVERIFY(table.cellForRowAtIndexPath({0, 0}));
        // The source is destroyed while the table still holds it; the reload that follows must
        // come out with no sections and no cells.
        source.reset();
        table.reloadData();
        QCOMPARE(table.numberOfSections(), 0);
        QVERIFY(table.visibleCells().isEmpty());
    }

    void cellStylesAndAccessories()
    {
        TableViewCell value1(TableViewCell::CellStyle::Value1, QStringLiteral("v1"));
        value1.resize(320, 44);
        value1.textLabel()->setText(QStringLiteral("名称"));
        value1.detailTextLabel()->setText(QStringLiteral("值"));
        value1.setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        // The disclosure indicator takes width, so the content view ends up narrower than the
        // cell.
        QVERIFY(value1.contentView()->width() < 320);
        QVERIFY(!value1.detailTextLabel()->isHidden());
        QVERIFY(value1.detailTextLabel()->alignment() & Qt::AlignRight);

        TableViewCell plain;
        QVERIFY(plain.detailTextLabel());   // exists, never shown
        QVERIFY(plain.detailTextLabel()->isHidden());
        // A cell made with no arguments has a null reuse identifier.
        QCOMPARE(plain.reuseIdentifier(), QString());
    }

    // A cell shows a reply's or a feed's text as its characters.
    void cellTextsAreDrawnAsTheirCharacters_data() { plaintexts::addMarkupRows(); }

    void cellTextsAreDrawnAsTheirCharacters()
    {
        QFETCH(QString, text);
        Source source({1});
        source.text = text;
        TableView table(QRect(0, 0, 600, 200), TableView::Style::Plain, nullptr);
        table.setDataSource(&source);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        TableViewCell *cell = table.cellForRowAtIndexPath({0, 0});
        QVERIFY(cell);
        // An empty difference means the label shows the text as its plain characters; otherwise
        // the message is printed on failure.
        QString difference = plaintexts::differenceFromPlain(*cell->textLabel(), text);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        TableViewCell subtitle(TableViewCell::CellStyle::Subtitle, QStringLiteral("s"));
        subtitle.resize(600, 60);
        // The detail label of a subtitle cell is checked the same way, outside any table.
        subtitle.detailTextLabel()->setText(text);
        subtitle.show();
        QVERIFY(QTest::qWaitForWindowExposed(&subtitle));
        difference = plaintexts::differenceFromPlain(*subtitle.detailTextLabel(), text);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

LQ_PLATFORM_TEST_MAIN(TestTableView)

#include "tst_tableview.moc"
