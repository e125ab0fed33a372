/*
 * Shows a data source's sections and rows in a scroll view and makes widgets only for what lies in
 * the visible band. rebuildModel reads every count and height into a TableLayout; layoutVisible
 * puts away the rows, headers and footers that left the band and asks the data source and delegate
 * for the ones that entered it. Loading is lazy: a reload only sets m_needsReload, and the data is
 * read at the first query (ensureLoaded), at display or from a posted timer. The data source and
 * delegate may delete the table in any callback, so each call is followed by a QPointer check, and
 * m_inLayout keeps a layout from starting inside another.
 */
#include "platform/ui/TableView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QTimer>

#include <cmath>

namespace platform {

namespace {
Q_LOGGING_CATEGORY(lcTable, "platform.table")

const QColor kGroupedBackground(239, 239, 244);

int px(qreal v)
{
    return int(std::lround(v));
}

QRect toRect(const QRectF &r)
{
    // Rounding the edges instead of the size keeps neighbours touching: a row at 10.4 with height
    // 22.3 gets edges 10 and 33, and the next row, starting at 32.7, also starts at 33.
    return QRect(px(r.left()), px(r.top()), px(r.right()) - px(r.left()), px(r.bottom()) - px(r.top()));
}
} // namespace

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent), m_style(style), m_cells([](const QWidget *cell) {
          return static_cast<const TableViewCell *>(cell)->reuseIdentifier();
      })
{
    init();
}

TableView::TableView(const QRect &frame, Style style, QWidget *parent)
    : TableView(style, parent)
{
    setGeometry(frame);
}

TableView::~TableView() = default;

void TableView::init()
{
    setObjectName(QStringLiteral("TableView"));
    // Heights used for automatic headers and footers that have a title.
    m_sectionHeaderHeight = m_style == Style::Grouped ? 38 : 22;
    m_sectionFooterHeight = m_style == Style::Grouped ? 38 : 22;
    setBackgroundColor(m_style == Style::Grouped ? kGroupedBackground : QColor(Qt::white));
}

void TableView::setDataSource(TableViewDataSource *dataSource)
{
    m_dataSource.reset(dataSource);
    setNeedsReload();
}

void TableView::setDelegate(TableViewDelegate *delegate)
{
    m_delegate.reset(delegate);
    setNeedsReload();
}

void TableView::setNeedsReload()
{
    // Read again once the caller has finished setting the table up, unless a query or the
    // first display comes first.
    m_needsReload = true;
    // Several calls before the event loop runs post only one timer.
    if (m_reloadPosted)
        return;
    m_reloadPosted = true;
    QTimer::singleShot(0, this, [this] {
        m_reloadPosted = false;
        // Before the first load a hidden table waits for show or a query instead; if a query has
        // already loaded the data, m_needsReload is false and the timer does nothing.
        if (m_needsReload && (m_hasLoaded || isVisible()))
            layoutVisible();
    });
}

void TableView::reloadData()
{
    m_needsReload = true;
    // Before its first load the table waits for its display (or a query) to read the data.
    if (m_hasLoaded)
        layoutVisible();
}

void TableView::reloadSections(const QList<int> &, RowAnimation)
{
    // Heights and counts of the other sections may move too; reload everything.
    reloadData();
}

void TableView::ensureLoaded()
{
    // A reload asked for during layout waits until the layout pass has finished.
    if (!m_needsReload || m_inLayout)
        return;
    // Cleared before rebuildModel, so a data source that queries the table during the rebuild does
    // not start a second load.
    m_needsReload = false;
    m_hasLoaded = true;
    m_needsLayout = true;
    // Every shown cell goes back for reuse and headers and footers are discarded, not reused,
    // since their index paths may now mean other rows.
    clearShown();
    // The selection is dropped without any delegate call.
    if (m_selected)
        m_selected.reset();
    rebuildModel();
}

QString TableView::title(int section, bool header)
{
    TableViewDataSource *ds = m_dataSource.get();
    QString t;
    // Header titles come from the delegate first and fall back to the data source; footer titles
    // come only from the data source.
    if (header) {
        if (TableViewDelegate *d = m_delegate.get())
            t = d->titleForHeaderInSection(this, section);
    }
    if (t.isEmpty() && ds)
        t = header ? ds->titleForHeaderInSection(this, section) : ds->titleForFooterInSection(this, section);
    return t;
}

void TableView::rebuildModel()
{
    TableViewDataSource *ds = m_dataSource.get();
    TableViewDelegate *d = m_delegate.get();
    // A negative count counts as none; with no data source there are no sections, so ds is never
    // null inside the loop.
    const int count = ds ? qMax(0, ds->numberOfSectionsInTableView(this)) : 0;
    // The table header view's height becomes the top space, and the footer view's height the
    // bottom space.
    m_layout.reset(m_tableHeader ? m_tableHeader->height() : 0);
    const qreal emptyDefault = m_style == Style::Grouped ? 10 : 0;
    for (int s = 0; s < count; ++s) {
        qreal h = d ? d->heightForHeaderInSection(this, s) : TableViewDelegate::kAutomaticDimension;
        // A negative height means automatic: 10 in grouped style or 0 in plain for a section with
        // no title, and the section header height for one that has a title.
        if (h < 0)
            h = title(s, true).isEmpty() ? emptyDefault : m_sectionHeaderHeight;
        qreal f = d ? d->heightForFooterInSection(this, s) : TableViewDelegate::kAutomaticDimension;
        if (f < 0)
            f = title(s, false).isEmpty() ? emptyDefault : m_sectionFooterHeight;
        m_layout.addSection(h, f);
        const int rows = qMax(0, ds->numberOfRowsInSection(this, s));
        for (int r = 0; r < rows; ++r) {
            qreal rh = d ? d->heightForRowAtIndexPath(this, {s, r}) : TableViewDelegate::kAutomaticDimension;
            // Negative row heights fall back to the table's row height.
            m_layout.addRow(rh < 0 ? m_rowHeight : rh);
        }
    }
    m_layout.setBottomSpace(m_tableFooter ? m_tableFooter->height() : 0);
}

void TableView::clearShown()
{
    for (const IndexPath &ip : m_cells.indexPaths())
        enqueue(ip);
    for (const auto &h : std::as_const(m_headers))
        CellRecycler::discard(h);
    for (const auto &f : std::as_const(m_footers))
        CellRecycler::discard(f);
    m_headers.clear();
    m_footers.clear();
}

void TableView::enqueue(const IndexPath &ip)
{
    // Clears selection and highlight before recycling, so the cell shows neither when it is
    // dequeued for another row.
    if (TableViewCell *cell = shownCell(ip)) {
        cell->setSelected(false);
        cell->setHighlighted(false);
    }
    m_cells.recycle(ip);
}

TableViewCell *TableView::shownCell(const IndexPath &ip) const
{
    return static_cast<TableViewCell *>(m_cells.cellAt(ip));
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto *cell = static_cast<TableViewCell *>(m_cells.dequeue(identifier));
    // The dequeued cell is reset here, before the data source sets it up for its new row.
    if (cell)
        cell->prepareForReuse();
    return cell;
}

QWidget *TableView::makeTitleView(const QString &title, bool header)
{
    auto *label = new Label(title);
    label->setObjectName(header ? QStringLiteral("sectionHeaderTitle") : QStringLiteral("sectionFooterTitle"));
    // Plain headers get a bold title on an opaque grey background; grouped ones get grey text
    // aligned toward the rows, at the bottom for a header and at the top for a footer.
    if (m_style == Style::Plain) {
        label->setFont(boldSystemFontOfSize(14));
        label->setContentsMargins(15, 0, 15, 0);
        label->setAutoFillBackground(true);
        QPalette p = label->palette();
        p.setColor(QPalette::Window, QColor(247, 247, 247));
        label->setPalette(p);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        label->setFont(systemFontOfSize(13));
        label->setContentsMargins(15, 6, 15, 6);
        label->setStyleSheet(QStringLiteral("color:rgb(109,109,114);"));
        label->setAlignment(Qt::AlignLeft | (header ? Qt::AlignBottom : Qt::AlignTop));
    }
    return label;
}

void TableView::styleCell(TableViewCell *cell, const IndexPath &ip)
{
    const bool last = ip.row == m_layout.rowCount(ip.section) - 1;
    // In grouped style the last row of a section gets a full-width separator; every other row is
    // inset by 15.
    const int inset = (m_style == Style::Grouped && last) ? 0 : 15;
    cell->setSeparator(m_separatorStyle != SeparatorStyle::None, m_separatorColor, inset);
}

void TableView::layoutVisible()
{
    if (m_inLayout)
        return;
    // Loads before m_inLayout is set, since ensureLoaded skips its work while a layout is running.
    ensureLoaded();
    m_inLayout = true;
    QPointer<TableView> self(this);
    setContentSize(QSizeF(contentsRect().width(), m_layout.contentHeight()));

    // The visible band is [top, bottom) in content coordinates.
    const qreal top = contentOffset().y();
    const qreal bottom = top + contentsRect().height();

    // Put away what left the screen.
    for (const IndexPath &ip : m_cells.indexPaths()) {
        // A row that no longer exists after a reload gets an empty span, which never reaches the
        // band, so its cell is put away too.
        if (!m_layout.rowSpan(ip).reaches(top, bottom))
            enqueue(ip);
    }
    for (auto *views : {&m_headers, &m_footers}) {
        const bool header = views == &m_headers;
        for (auto it = views->begin(); it != views->end();) {
            const TableSpan span = header ? m_layout.headerSpan(it.key()) : m_layout.footerSpan(it.key());
            // Entries whose view is already gone are removed as well.
            if (!it.value() || !span.reaches(top, bottom)) {
                CellRecycler::discard(it.value());
                it = views->erase(it);
            } else {
                ++it;
            }
        }
    }

    TableViewDataSource *ds = m_dataSource.get();
    TableViewDelegate *d = m_delegate.get();
    // Both lists are in order, and a row reaching the band lies in a section that reaches it, so
    // next walks the rows in step with their sections.
    const QList<IndexPath> rows = ds ? m_layout.rowsIn(top, bottom) : QList<IndexPath>();
    qsizetype next = 0;
    for (int s : ds ? m_layout.sectionsIn(top, bottom) : QList<int>()) {
        showHeadersAndFooters(s, top, bottom);
        // The delegate may have deleted the table.
        if (!self)
            return;
        for (; next < rows.size() && rows.at(next).section == s; ++next) {
            const IndexPath ip = rows.at(next);
            // Rows already shown keep their cell; placeItems moves it afterwards.
            if (m_cells.isShown(ip))
                continue;
            TableViewCell *cell = ds->cellForRowAtIndexPath(this, ip);
            if (!self)
                return;
            // A missing cell is logged and replaced by a blank one, so the row still fills its
            // place.
            if (!cell) {
                qCWarning(lcTable) << "no cell for row" << ip.row << "of section" << s;
                cell = new TableViewCell;
            }
            if (cell->parentWidget() != contentView())
                cell->setParent(contentView());
            m_cells.show(ip, cell);
            cell->m_table = this;
            styleCell(cell, ip);
            // Selection comes from m_selected, so a row selected while off screen shows as
            // selected when it arrives.
            cell->setSelected(m_selected && *m_selected == ip);
            cell->setGeometry(toRect(rectOf(m_layout.rowSpan(ip))));
            // The delegate sees the cell after its geometry is set and before it is shown.
            if (d)
                d->willDisplayCell(this, cell, ip);
            if (!self)
                return;
            cell->show();
        }
    }
    // Moves every shown item to the current layout and width, including the ones kept from earlier
    // passes.
    placeItems();
    m_needsLayout = false;
    m_inLayout = false;
    // A data source that asked for a reload while the table was laying out.
    if (m_needsReload || m_needsLayout)
        layoutVisible();
}

void TableView::showHeadersAndFooters(int s, qreal top, qreal bottom)
{
    TableViewDelegate *d = m_delegate.get();
    QPointer<TableView> self(this);
    for (const bool header : {true, false}) {
        auto &views = header ? m_headers : m_footers;
        const TableSpan span = header ? m_layout.headerSpan(s) : m_layout.footerSpan(s);
        // Zero-height headers and footers never reach the band, so they get no view; a view
        // already shown for the section is left alone.
        if (!span.reaches(top, bottom) || views.contains(s))
            continue;
        QWidget *v = nullptr;
        if (d)
            v = header ? d->viewForHeaderInSection(this, s) : d->viewForFooterInSection(this, s);
        if (!self)
            return;
        // Without a delegate view, a title makes a label; with neither, the space stays empty.
        if (!v) {
            const QString t = title(s, header);
            if (!t.isEmpty())
                v = makeTitleView(t, header);
        }
        if (v) {
            v->setParent(contentView());
            v->setGeometry(toRect(rectOf(span)));
            v->show();
            views.insert(s, v);
        }
    }
}

void TableView::placeItems()
{
    const int width = contentsRect().width();
    for (auto it = m_cells.shownCells().cbegin(); it != m_cells.shownCells().cend(); ++it)
        it.value()->setGeometry(toRect(rectOf(m_layout.rowSpan(it.key()))));
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it) {
        if (it.value())
            it.value()->setGeometry(toRect(rectOf(m_layout.headerSpan(it.key()))));
    }
    for (auto it = m_footers.cbegin(); it != m_footers.cend(); ++it) {
        if (it.value())
            it.value()->setGeometry(toRect(rectOf(m_layout.footerSpan(it.key()))));
    }
    if (m_tableHeader) {
        // The table header fills the top space at y 0; the footer sits at the end of the content,
        // in the bottom space.
        m_tableHeader->setGeometry(0, 0, width, m_tableHeader->height());
        m_tableHeader->show();
    }
    if (m_tableFooter) {
        m_tableFooter->setGeometry(0, px(m_layout.contentHeight() - m_tableFooter->height()), width,
                                   m_tableFooter->height());
        m_tableFooter->show();
    }
}

int TableView::numberOfSections()
{
    // Counts and rectangles need only the layout, so these queries load the data without laying
    // out cells.
    ensureLoaded();
    return m_layout.sectionCount();
}

int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    return m_layout.rowCount(section);
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath)
{
    // Shown widgets depend on the layout, so these queries lay out first when anything is stale; a
    // row off screen gives null.
    if (m_needsReload || m_needsLayout)
        layoutVisible();
    return shownCell(indexPath);
}

QList<TableViewCell *> TableView::visibleCells()
{
    QList<TableViewCell *> cells;
    for (const IndexPath &ip : indexPathsForVisibleRows())
        cells << shownCell(ip);
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows()
{
    if (m_needsReload || m_needsLayout)
        layoutVisible();
    return m_cells.indexPaths();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    return m_cells.indexPathOf(cell);
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF &point)
{
    ensureLoaded();
    return m_layout.rowAt(point.y());
}

QWidget *TableView::headerViewForSection(int section)
{
    if (m_needsReload || m_needsLayout)
        layoutVisible();
    return m_headers.value(section);
}

QWidget *TableView::footerViewForSection(int section)
{
    if (m_needsReload || m_needsLayout)
        layoutVisible();
    return m_footers.value(section);
}

QRectF TableView::rectOf(const TableSpan &span) const
{
    return QRectF(0, span.top, contentsRect().width(), span.height);
}

QRectF TableView::rectForSection(int section)
{
    ensureLoaded();
    // An out-of-range section gives an empty rect.
    return section >= 0 && section < m_layout.sectionCount() ? rectOf(m_layout.sectionSpan(section)) : QRectF();
}

QRectF TableView::rectForHeaderInSection(int section)
{
    ensureLoaded();
    return section >= 0 && section < m_layout.sectionCount() ? rectOf(m_layout.headerSpan(section)) : QRectF();
}

QRectF TableView::rectForFooterInSection(int section)
{
    ensureLoaded();
    return section >= 0 && section < m_layout.sectionCount() ? rectOf(m_layout.footerSpan(section)) : QRectF();
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &ip)
{
    ensureLoaded();
    return m_layout.contains(ip) ? rectOf(m_layout.rowSpan(ip)) : QRectF();
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!m_layout.contains(indexPath))
        return;
    // For Middle, a row from 440 to 484 in a viewport 300 high has its centre at 462, giving the
    // offset 312.
    const QRectF r = rectForRowAtIndexPath(indexPath);
    const qreal h = contentsRect().height();
    switch (position) {
    case ScrollPosition::None:
        scrollRectToVisible(r, animated);
        break;
    case ScrollPosition::Top:
        setContentOffset(QPointF(0, r.top()), animated);
        break;
    case ScrollPosition::Middle:
        setContentOffset(QPointF(0, r.center().y() - h / 2), animated);
        break;
    case ScrollPosition::Bottom:
        setContentOffset(QPointF(0, r.bottom() - h), animated);
        break;
    }
    // Lays out at the resulting offset, so the row's cell can exist before the caller looks for
    // it.
    layoutVisible();
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    ensureLoaded();
    // Selecting from code never calls the delegate, and does nothing while selection is off.
    if (!m_layout.contains(indexPath) || !m_allowsSelection)
        return;
    // Only one row is selected at a time.
    if (m_selected)
        deselectRowAtIndexPath(*m_selected, animated);
    m_selected = indexPath;
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
    // A row off screen only sets m_selected; its cell takes the state when it is laid out.
    if (TableViewCell *cell = shownCell(indexPath))
        cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    // Only the selected row can be deselected; any other index path is ignored.
    if (!m_selected || *m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell *cell = shownCell(indexPath))
        cell->setSelected(false, animated);
}

void TableView::tapRow(const IndexPath &indexPath)
{
    ensureLoaded();
    if (!m_layout.contains(indexPath))
        return;
    // Scrolls the least distance that puts the row on screen, so the tap has a cell to act on.
    scrollToRowAtIndexPath(indexPath, ScrollPosition::None, false);
    if (TableViewCell *cell = shownCell(indexPath))
        cellTapped(cell);
}

void TableView::cellTapped(TableViewCell *cell)
{
    const std::optional<IndexPath> ip = indexPathForCell(cell);
    // Cells not shown at any row, and taps while selection is off, are ignored.
    if (!ip || !m_allowsSelection)
        return;
    QPointer<TableView> self(this);
    // The previous row is deselected and the delegate told before the new one is selected; tapping
    // the selected row again skips this and reports the selection again.
    if (m_selected && *m_selected != *ip) {
        const IndexPath old = *m_selected;
        deselectRowAtIndexPath(old);
        if (TableViewDelegate *d = m_delegate.get())
            d->didDeselectRowAtIndexPath(this, old);
        if (!self)
            return;
    }
    m_selected = *ip;
    cell->setSelected(true);
    if (TableViewDelegate *d = m_delegate.get())
        d->didSelectRowAtIndexPath(this, *ip);
}

void TableView::setAllowsSelection(bool allows)
{
    m_allowsSelection = allows;
    // Turning selection off clears it without telling the delegate.
    if (!allows && m_selected)
        deselectRowAtIndexPath(*m_selected);
}

void TableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
    // Heights feed rebuildModel, so any change reloads.
    reloadData();
}

void TableView::setSectionHeaderHeight(qreal height)
{
    m_sectionHeaderHeight = height;
    reloadData();
}

void TableView::setSectionFooterHeight(qreal height)
{
    m_sectionFooterHeight = height;
    reloadData();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    // Only shown cells are restyled here; the others are styled when they are shown.
    for (auto it = m_cells.shownCells().cbegin(); it != m_cells.shownCells().cend(); ++it)
        styleCell(static_cast<TableViewCell *>(it.value()), it.key());
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    for (auto it = m_cells.shownCells().cbegin(); it != m_cells.shownCells().cend(); ++it)
        styleCell(static_cast<TableViewCell *>(it.value()), it.key());
}

void TableView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    ScrollView::setBackgroundColor(color);
}

void TableView::setTableHeaderView(QWidget *view)
{
    // A replaced view is discarded; setting the same view again keeps it.
    if (m_tableHeader && m_tableHeader != view)
        CellRecycler::discard(m_tableHeader);
    m_tableHeader = view;
    if (view)
        view->setParent(contentView());
    // The header's height is the layout's top space, so the layout is rebuilt.
    reloadData();
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooter && m_tableFooter != view)
        CellRecycler::discard(m_tableFooter);
    m_tableFooter = view;
    if (view)
        view->setParent(contentView());
    reloadData();
}

void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    // The first display also triggers the first load.
    layoutVisible();
}

void TableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    layoutVisible();
}

void TableView::scrollContentsBy(int dx, int dy)
{
    ScrollView::scrollContentsBy(dx, dy);
    // Lays out before telling the delegate, so the delegate sees the cells at the new position.
    layoutVisible();
    if (TableViewDelegate *d = m_delegate.get())
        d->scrollViewDidScroll(this);
}

} // namespace platform
