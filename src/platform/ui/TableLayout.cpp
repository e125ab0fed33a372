/*
 * Builds a table's layout in one pass of appends, each section and row placed directly below the
 * one before it, so tops never decrease and every lookup can binary search with
 * std::partition_point. The rows of all sections share one flat list; a section records where its
 * rows start and how many it has. That holds only because addRow always adds to the last section.
 */
#include "platform/ui/TableLayout.h"

#include <algorithm>

namespace platform {

void TableLayout::reset(qreal topSpace)
{
    m_topSpace = qMax<qreal>(0, topSpace);
    m_bottomSpace = 0;
    m_sections.clear();
    m_rows.clear();
}

void TableLayout::addSection(qreal headerHeight, qreal footerHeight)
{
    Section section;
    // The first section starts below the top space, and each later one at the previous section's
    // bottom.
    section.top = m_sections.isEmpty() ? m_topSpace : sectionBottom(m_sections.constLast());
    section.headerHeight = qMax<qreal>(0, headerHeight);
    section.footerHeight = qMax<qreal>(0, footerHeight);
    // The new section's rows begin where the flat list ends now.
    section.firstRow = int(m_rows.size());
    m_sections.append(section);
}

void TableLayout::addRow(qreal height)
{
    // A row must belong to a section, so addSection has to come first.
    Q_ASSERT(!m_sections.isEmpty());
    Section &section = m_sections.last();
    // Each row starts where the section's rows end so far: below the header for the first row,
    // below the previous row after that.
    m_rows.append({rowsEnd(section), qMax<qreal>(0, height)});
    ++section.rows;
}

qreal TableLayout::rowsEnd(const Section &section) const
{
    // With top 100, header 22 and two rows of 44, the rows end at 210; with a footer of 22 the
    // section's bottom is 232.
    return section.rows > 0 ? m_rows.at(section.firstRow + section.rows - 1).top
                                  + m_rows.at(section.firstRow + section.rows - 1).height
                            : section.top + section.headerHeight;
}

int TableLayout::rowCount(int section) const
{
    return section >= 0 && section < m_sections.size() ? m_sections.at(section).rows : 0;
}

bool TableLayout::contains(const IndexPath &ip) const
{
    return ip.row >= 0 && ip.row < rowCount(ip.section);
}

qreal TableLayout::contentHeight() const
{
    // With no sections the content is only the top and bottom spaces.
    const qreal sections = m_sections.isEmpty() ? m_topSpace : sectionBottom(m_sections.constLast());
    return sections + m_bottomSpace;
}

TableSpan TableLayout::sectionSpan(int section) const
{
    if (section < 0 || section >= m_sections.size())
        return {};
    const Section &s = m_sections.at(section);
    return {s.top, sectionBottom(s) - s.top};
}

TableSpan TableLayout::headerSpan(int section) const
{
    if (section < 0 || section >= m_sections.size())
        return {};
    const Section &s = m_sections.at(section);
    return {s.top, s.headerHeight};
}

TableSpan TableLayout::footerSpan(int section) const
{
    if (section < 0 || section >= m_sections.size())
        return {};
    const Section &s = m_sections.at(section);
    return {rowsEnd(s), s.footerHeight};
}

TableSpan TableLayout::rowSpan(const IndexPath &ip) const
{
    if (!contains(ip))
        return {};
    const Row &row = m_rows.at(m_sections.at(ip.section).firstRow + ip.row);
    return {row.top, row.height};
}

int TableLayout::firstSectionBelow(qreal y) const
{
    // Valid because section bottoms never decrease; a zero-height section lying at y is passed
    // over, since its bottom is not below y.
    const auto it = std::partition_point(m_sections.cbegin(), m_sections.cend(),
                                         [&](const Section &s) { return sectionBottom(s) <= y; });
    return int(it - m_sections.cbegin());
}

int TableLayout::sectionOfRow(int flatRow) const
{
    const auto it = std::partition_point(m_sections.cbegin(), m_sections.cend(),
                                         [&](const Section &s) { return s.firstRow + s.rows <= flatRow; });
    return int(it - m_sections.cbegin());
}

std::optional<TableLayout::Item> TableLayout::itemAt(qreal y) const
{
    const int s = firstSectionBelow(y);
    // Sections touch, so a y above the found section's top can only lie in the top space; past the
    // last section, y lies in the bottom space.
    if (s >= m_sections.size() || y < m_sections.at(s).top)
        return std::nullopt;
    const Section &section = m_sections.at(s);
    if (y < section.top + section.headerHeight)
        return Item{Item::Kind::Header, s, -1};
    if (y >= rowsEnd(section))
        return Item{Item::Kind::Footer, s, -1};
    const auto first = m_rows.cbegin() + section.firstRow;
    // The first row whose bottom lies below y, which passes over rows of zero height.
    const auto it = std::partition_point(first, first + section.rows, [&](const Row &r) { return r.top + r.height <= y; });
    return Item{Item::Kind::Row, s, int(it - first)};
}

std::optional<IndexPath> TableLayout::rowAt(qreal y) const
{
    const std::optional<Item> item = itemAt(y);
    if (!item || item->kind != Item::Kind::Row)
        return std::nullopt;
    return IndexPath{item->section, item->row};
}

QList<IndexPath> TableLayout::rowsIn(qreal from, qreal to) const
{
    QList<IndexPath> rows;
    if (from >= to)
        return rows;
    // Searches the flat list, since row bottoms also never decrease across sections: a row from
    // 122 to 166 is the first found for from = 150.
    const auto begin = std::partition_point(m_rows.cbegin(), m_rows.cend(),
                                            [&](const Row &r) { return r.top + r.height <= from; });
    int flat = int(begin - m_rows.cbegin());
    int s = sectionOfRow(flat);
    for (; flat < m_rows.size() && m_rows.at(flat).top < to; ++flat) {
        // Moves past sections that end before this row, including sections without rows.
        while (flat >= m_sections.at(s).firstRow + m_sections.at(s).rows)
            ++s;
        // Zero-height rows are left out, since nothing of them shows.
        if (m_rows.at(flat).height > 0)
            rows.append({s, flat - m_sections.at(s).firstRow});
    }
    return rows;
}

QList<int> TableLayout::sectionsIn(qreal from, qreal to) const
{
    QList<int> sections;
    if (from >= to)
        return sections;
    for (int s = firstSectionBelow(from); s < m_sections.size() && m_sections.at(s).top < to; ++s) {
        // Sections of zero height are left out.
        if (sectionBottom(m_sections.at(s)) > m_sections.at(s).top)
            sections.append(s);
    }
    return sections;
}

} // namespace platform
