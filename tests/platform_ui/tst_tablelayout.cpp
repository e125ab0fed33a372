/*
 * Tests TableLayout, which stacks sections of header, rows and footer between a top and a bottom
 * space, then gives each part a vertical span and reports which item or rows lie at a y or within
 * a range. Spans are half-open, [top, top + height), so a boundary point belongs to the lower
 * item. Zero-height parts are never hit, and out-of-range indices give the empty span or no
 * result.
 */
#include "platform/ui/TableLayout.h"

#include <QtTest>

using platform::IndexPath;
using platform::TableLayout;
using platform::TableSpan;
using Item = TableLayout::Item;
using Kind = TableLayout::Item::Kind;

namespace {

// One section's heights for build, in brace order: header, rows, footer.
struct SectionSpec {
    qreal header = 0;
    QList<qreal> rows;
    qreal footer = 0;
};

// Feeds the specs in order: reset first, then each addRow joins the section most recently added,
// and the bottom space goes last.
TableLayout build(qreal top, const QList<SectionSpec> &sections, qreal bottom)
{
    TableLayout layout;
    layout.reset(top);
    for (const SectionSpec &section : sections) {
        layout.addSection(section.header, section.footer);
        for (qreal row : section.rows)
            layout.addRow(row);
    }
    layout.setBottomSpace(bottom);
    return layout;
}

// Top space 10, bottom space 7:
//   section 0: header 10–30, rows 30–74 and 74–118, no footer
//   section 1: nothing at all, at 118
//   section 2: header 118–130, row 0 of no height at 130, row 1 130–160, footer 160–165
//   section 3: no header, row 165–209
// Content height 216.
TableLayout sample()
{
    return build(10, {{20, {44, 44}, 0}, {0, {}, 0}, {12, {0, 30}, 5}, {0, {44}, 0}}, 7);
}

} // namespace

// Lets std::optional<Item> serve as a QTest data column in itemAt_data.
Q_DECLARE_METATYPE(std::optional<Item>)

class TestTableLayout : public QObject
{
    Q_OBJECT
private slots:
    void spans_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("row");
        QTest::addColumn<qreal>("top");
        QTest::addColumn<qreal>("height");
        QTest::newRow("first header below the top space") << "header" << 0 << 0 << 10.0 << 20.0;
        QTest::newRow("first row under its header") << "row" << 0 << 0 << 30.0 << 44.0;
        QTest::newRow("second row") << "row" << 0 << 1 << 74.0 << 44.0;
        // A section without a footer still has a footer span, of zero height at the section's end:
        // 10 + 20 + 2 × 44 = 118.
        QTest::newRow("missing footer") << "footer" << 0 << 0 << 118.0 << 0.0;
        QTest::newRow("whole first section") << "section" << 0 << 0 << 10.0 << 108.0;
        QTest::newRow("empty section") << "section" << 1 << 0 << 118.0 << 0.0;
        QTest::newRow("row of no height") << "row" << 2 << 0 << 130.0 << 0.0;
        QTest::newRow("row after it") << "row" << 2 << 1 << 130.0 << 30.0;
        QTest::newRow("footer after the rows") << "footer" << 2 << 0 << 160.0 << 5.0;
        // 118 to 165: header 12, rows 0 and 30, footer 5, which is 47 in all.
        QTest::newRow("section with footer") << "section" << 2 << 0 << 118.0 << 47.0;
        QTest::newRow("headerless section") << "row" << 3 << 0 << 165.0 << 44.0;
        // Indices outside the layout, negative ones included, give the empty span {0, 0}.
        QTest::newRow("row past the section's end") << "row" << 0 << 2 << 0.0 << 0.0;
        QTest::newRow("row of an empty section") << "row" << 1 << 0 << 0.0 << 0.0;
        QTest::newRow("negative row") << "row" << 0 << -1 << 0.0 << 0.0;
        QTest::newRow("section past the end") << "section" << 4 << 0 << 0.0 << 0.0;
        QTest::newRow("negative section") << "header" << -1 << 0 << 0.0 << 0.0;
    }

    // Dispatches on part; any value other than header, footer or section reads rowSpan.
    void spans()
    {
        QFETCH(QString, part);
        QFETCH(int, section);
        QFETCH(int, row);
        QFETCH(qreal, top);
        QFETCH(qreal, height);
        const TableLayout layout = sample();
        TableSpan span;
        if (part == QLatin1String("header"))
            span = layout.headerSpan(section);
        else if (part == QLatin1String("footer"))
            span = layout.footerSpan(section);
        else if (part == QLatin1String("section"))
            span = layout.sectionSpan(section);
        else
            span = layout.rowSpan({section, row});
        QCOMPARE(span.top, top);
        QCOMPARE(span.height, height);
    }

    void counts()
    {
        const TableLayout layout = sample();
        QCOMPARE(layout.sectionCount(), 4);
        QCOMPARE(layout.rowCount(0), 2);
        QCOMPARE(layout.rowCount(1), 0);
        QCOMPARE(layout.rowCount(4), 0);
        QCOMPARE(layout.contentHeight(), 216.0);
        QVERIFY(layout.contains({2, 1}));
        // Section 1 has no rows, so {1, 0} is not contained.
        QVERIFY(!layout.contains({1, 0}));

        // Nothing but the spaces; negative heights count as none.
        const TableLayout spaces = build(50, {}, 20);
        QCOMPARE(spaces.sectionCount(), 0);
        QCOMPARE(spaces.contentHeight(), 70.0);
        QCOMPARE(spaces.rowAt(60), std::nullopt);
        QVERIFY(spaces.rowsIn(0, 1000).isEmpty());
        const TableLayout negative = build(-5, {{-10, {-44, 44}, -3}}, -1);
        // Top −5, header −10, row −44, footer −3 and bottom −1 all become 0, leaving only the 44
        // row, which therefore starts at 0.
        QCOMPARE(negative.contentHeight(), 44.0);
        QCOMPARE(negative.rowSpan({0, 1}), TableSpan({0, 44}));
    }

    void itemAt_data()
    {
        QTest::addColumn<qreal>("y");
        QTest::addColumn<std::optional<Item>>("item");
        const std::optional<Item> none;
        QTest::newRow("above the content") << -5.0 << none;
        QTest::newRow("top space") << 9.5 << none;
        QTest::newRow("header's first point") << 10.0 << std::optional(Item{Kind::Header, 0, -1});
        QTest::newRow("header's last point") << 29.9 << std::optional(Item{Kind::Header, 0, -1});
        QTest::newRow("first row") << 30.0 << std::optional(Item{Kind::Row, 0, 0});
        // 74 ends row 0,0 and starts row 0,1; the boundary goes to the lower row.
        QTest::newRow("between rows: the lower") << 74.0 << std::optional(Item{Kind::Row, 0, 1});
        QTest::newRow("end of a section") << 117.9 << std::optional(Item{Kind::Row, 0, 1});
        // Section 1 has zero height at 118, so the hit goes to section 2's header, which starts at
        // the same point.
        QTest::newRow("empty section skipped") << 118.0 << std::optional(Item{Kind::Header, 2, -1});
        // Row 2,0 spans 130–130 and can never be hit, so 130 belongs to row 2,1.
        QTest::newRow("row of no height skipped") << 130.0 << std::optional(Item{Kind::Row, 2, 1});
        QTest::newRow("footer") << 160.0 << std::optional(Item{Kind::Footer, 2, -1});
        QTest::newRow("headerless section's row") << 165.0 << std::optional(Item{Kind::Row, 3, 0});
        QTest::newRow("last point of the last row") << 208.9 << std::optional(Item{Kind::Row, 3, 0});
        // 209 ends the last row and falls in the 7-point bottom space.
        QTest::newRow("bottom space") << 209.0 << none;
        QTest::newRow("below the content") << 500.0 << none;
    }

    void itemAt()
    {
        QFETCH(qreal, y);
        QFETCH(std::optional<Item>, item);
        const TableLayout layout = sample();
        QCOMPARE(layout.itemAt(y), item);
        // rowAt must agree with itemAt: the same index for a row, nothing for a header, footer or
        // space.
        const std::optional<IndexPath> row = item && item->kind == Kind::Row
            ? std::optional(IndexPath{item->section, item->row})
            : std::nullopt;
        QCOMPARE(layout.rowAt(y), row);
    }

    void rowsIn_data()
    {
        QTest::addColumn<qreal>("from");
        QTest::addColumn<qreal>("to");
        QTest::addColumn<QList<IndexPath>>("rows");
        QTest::addColumn<QList<int>>("sections");
        QTest::newRow("top space only") << 0.0 << 10.0 << QList<IndexPath>{} << QList<int>{};
        // 31 reaches one point into row 0,0 (30–74), enough to include it and its section.
        QTest::newRow("header and a point of a row") << 0.0 << 31.0 << QList<IndexPath>{{0, 0}} << QList<int>{0};
        // The end of the range is exclusive, so row 0,1 starting at 74 is left out.
        QTest::newRow("exactly one row") << 30.0 << 74.0 << QList<IndexPath>{{0, 0}} << QList<int>{0};
        QTest::newRow("across two rows") << 73.0 << 75.0 << QList<IndexPath>{{0, 0}, {0, 1}} << QList<int>{0};
        // 100–140 touches row 0,1 (74–118), section 2's header (118–130) and row 2,1 (130–160);
        // section 1 and row 2,0 have no height.
        QTest::newRow("across sections, skipping what has no height")
            << 100.0 << 140.0 << QList<IndexPath>{{0, 1}, {2, 1}} << QList<int>{0, 2};
        // A section counts when any part of it overlaps, here only its footer, even with no row in
        // range.
        QTest::newRow("footer only") << 160.0 << 165.0 << QList<IndexPath>{} << QList<int>{2};
        QTest::newRow("everything") << -100.0 << 1000.0 << QList<IndexPath>{{0, 0}, {0, 1}, {2, 1}, {3, 0}}
                                    << QList<int>{0, 2, 3};
        QTest::newRow("bottom space") << 209.0 << 300.0 << QList<IndexPath>{} << QList<int>{};
        // A zero-length range inside row 0,0 still yields nothing.
        QTest::newRow("empty stretch") << 50.0 << 50.0 << QList<IndexPath>{} << QList<int>{};
    }

    void rowsIn()
    {
        QFETCH(qreal, from);
        QFETCH(qreal, to);
        QFETCH(QList<IndexPath>, rows);
        QFETCH(QList<int>, sections);
        const TableLayout layout = sample();
        QCOMPARE(layout.rowsIn(from, to), rows);
        QCOMPARE(layout.sectionsIn(from, to), sections);
    }

    // A long table answers at its end as at its start, and of the right rows.
    void longTable()
    {
        TableLayout layout;
        layout.reset(0);
        for (int s = 0; s < 10000; ++s) {
            layout.addSection(30, 0);
            for (int r = 0; r < 4; ++r)
                layout.addRow(r < 3 ? 45 : 44);
        }
        layout.setBottomSpace(10);
        // Header 30, three rows of 45 and one of 44: 209 per section.
        const qreal section = 30 + 3 * 45 + 44;
        QCOMPARE(layout.contentHeight(), 10000 * section + 10);
        // 2089999 is 208 into section 9999 (from 2089791), the last point of its 44-point last
        // row.
        QCOMPARE(layout.rowAt(10000 * section - 1), IndexPath({9999, 3}));
        QCOMPARE(layout.rowAt(5000 * section + 30 + 45), IndexPath({5000, 1}));
        QCOMPARE(layout.itemAt(5000 * section + 29), std::optional(Item{Kind::Header, 5000, -1}));
        const QList<IndexPath> end = layout.rowsIn(layout.contentHeight() - 504, layout.contentHeight());
        QCOMPARE(end.last(), IndexPath({9999, 3}));
        // The last 504 points start at 2089506, which is 133 into section 9997 (from 2089373),
        // inside row 2 (120–165); rows 2 and 3 of 9997 plus four each of 9998 and 9999 make 10,
        // and the bottom space adds none.
        QCOMPARE(end.first(), IndexPath({9997, 2}));
        QCOMPARE(end.size(), 10);
    }
};

// Only layout arithmetic is tested, so no application object is created.
QTEST_APPLESS_MAIN(TestTableLayout)

#include "tst_tablelayout.moc"
