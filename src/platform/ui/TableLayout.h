#pragma once

#include <QHashFunctions>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace platform {

struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath indexPathForRow(int row, int section) { return {section, row}; }
    friend bool operator==(const IndexPath &a, const IndexPath &b) { return a.section == b.section && a.row == b.row; }
    friend bool operator!=(const IndexPath &a, const IndexPath &b) { return !(a == b); }
    friend bool operator<(const IndexPath &a, const IndexPath &b)
    {
        return a.section != b.section ? a.section < b.section : a.row < b.row;
    }
};

inline size_t qHash(const IndexPath &ip, size_t seed = 0)
{
    return ::qHash(qint64(ip.section) << 32 | quint32(ip.row), seed);
}

// A stretch of a table's content, top to bottom.
struct TableSpan {
    qreal top = 0;
    qreal height = 0;
    qreal bottom() const { return top + height; }
    // Whether some of it lies in [from, to).
    bool reaches(qreal from, qreal to) const { return height > 0 && from < to && bottom() > from && top < to; }
    friend bool operator==(const TableSpan &a, const TableSpan &b) { return a.top == b.top && a.height == b.height; }
};

// Where the sections and rows of a table lie, worked out from their heights alone: no
// widgets, so a table of any length is measured before any of it is shown, and finding
// what lies at a height or within a stretch costs a binary search.
//
// The content is: a top space (the table's own header view), then the sections one below
// the other, each its header, its rows and its footer, then a bottom space.
class TableLayout
{
public:
    struct Item {
        enum class Kind { Header, Row, Footer };
        Kind kind = Kind::Row;
        int section = 0;
        int row = -1;   // the row, for Kind::Row
        friend bool operator==(const Item &a, const Item &b)
        {
            return a.kind == b.kind && a.section == b.section && a.row == b.row;
        }
    };

    // Starts again with no sections below the top space.
    void reset(qreal topSpace = 0);
    // A new section below the last one; its rows follow with addRow. Negative heights count as 0.
    void addSection(qreal headerHeight, qreal footerHeight);
    void addRow(qreal height);
    void setBottomSpace(qreal height) { m_bottomSpace = qMax<qreal>(0, height); }
    void reserve(qsizetype sections, qsizetype rows)
    {
        m_sections.reserve(sections);
        m_rows.reserve(rows);
    }

    int sectionCount() const { return int(m_sections.size()); }
    int rowCount(int section) const;
    bool contains(const IndexPath &ip) const;
    qreal topSpace() const { return m_topSpace; }
    qreal contentHeight() const;

    // Empty spans (top and height 0) for what does not exist.
    TableSpan sectionSpan(int section) const;
    TableSpan headerSpan(int section) const;
    TableSpan footerSpan(int section) const;
    TableSpan rowSpan(const IndexPath &ip) const;

    // What lies at the height; nothing in the spaces, nor in items of no height.
    std::optional<Item> itemAt(qreal y) const;
    std::optional<IndexPath> rowAt(qreal y) const;
    // The rows of some height that reach into [from, to), in order.
    QList<IndexPath> rowsIn(qreal from, qreal to) const;
    // The sections that reach into [from, to), in order.
    QList<int> sectionsIn(qreal from, qreal to) const;

private:
    struct Section {
        qreal top = 0;
        qreal headerHeight = 0;
        qreal footerHeight = 0;
        int firstRow = 0;   // into m_rows
        int rows = 0;
    };
    struct Row {
        qreal top = 0;
        qreal height = 0;
    };

    qreal rowsEnd(const Section &section) const;
    qreal sectionBottom(const Section &section) const { return rowsEnd(section) + section.footerHeight; }
    // The first section whose bottom lies below y (sectionCount() when none).
    int firstSectionBelow(qreal y) const;
    int sectionOfRow(int flatRow) const;

    qreal m_topSpace = 0;
    qreal m_bottomSpace = 0;
    QList<Section> m_sections;
    QList<Row> m_rows;   // every section's rows, in order
};

} // namespace platform
