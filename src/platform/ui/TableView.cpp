#include "platform/ui/TableView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"

#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>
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
    return QRect(px(r.left()), px(r.top()), px(r.right()) - px(r.left()), px(r.bottom()) - px(r.top()));
}
} // namespace

TableView::TableView(Style style, QWidget *parent)
    : ScrollView(parent), m_style(style)
{
    init();
}

TableView::TableView(const QRect &frame, Style style, QWidget *parent)
    : ScrollView(parent), m_style(style)
{
    init();
    setGeometry(frame);
}

TableView::~TableView() = default;

void TableView::init()
{
    setObjectName(QStringLiteral("TableView"));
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
    if (m_reloadPosted)
        return;
    m_reloadPosted = true;
    QTimer::singleShot(0, this, [this] {
        m_reloadPosted = false;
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
    m_needsReload = false;
    m_hasLoaded = true;
    m_needsLayout = true;
    clearShown();
    if (m_selected)
        m_selected.reset();
    rebuildModel();
}

void TableView::rebuildModel()
{
    m_sections.clear();
    TableViewDataSource *ds = m_dataSource.get();
    TableViewDelegate *d = m_delegate.get();
    const int count = ds ? qMax(0, ds->numberOfSectionsInTableView(this)) : 0;
    qreal y = m_tableHeader ? m_tableHeader->height() : 0;
    m_sectionsTop = y;
    auto title = [&](int s, bool header) {
        QString t;
        if (header && d)
            t = d->titleForHeaderInSection(this, s);
        if (t.isEmpty() && ds)
            t = header ? ds->titleForHeaderInSection(this, s) : ds->titleForFooterInSection(this, s);
        return t;
    };
    const qreal emptyDefault = m_style == Style::Grouped ? 10 : 0;
    for (int s = 0; s < count; ++s) {
        Section sec;
        sec.top = y;
        qreal h = d ? d->heightForHeaderInSection(this, s) : TableViewDelegate::kAutomaticDimension;
        if (h < 0)
            h = title(s, true).isEmpty() ? emptyDefault : m_sectionHeaderHeight;
        sec.headerHeight = h;
        qreal f = d ? d->heightForFooterInSection(this, s) : TableViewDelegate::kAutomaticDimension;
        if (f < 0)
            f = title(s, false).isEmpty() ? emptyDefault : m_sectionFooterHeight;
        sec.footerHeight = f;
        const int rows = qMax(0, ds->numberOfRowsInSection(this, s));
        sec.rowTops.reserve(rows + 1);
        qreal rowY = 0;
        sec.rowTops.append(0);
        for (int r = 0; r < rows; ++r) {
            qreal rh = d ? d->heightForRowAtIndexPath(this, {s, r}) : TableViewDelegate::kAutomaticDimension;
            if (rh < 0)
                rh = m_rowHeight;
            rowY += rh;
            sec.rowTops.append(rowY);
        }
        y += sec.height();
        m_sections.append(sec);
    }
}

qreal TableView::contentHeight() const
{
    qreal y = m_sectionsTop;
    if (!m_sections.isEmpty())
        y = m_sections.last().top + m_sections.last().height();
    if (m_tableFooter)
        y += m_tableFooter->height();
    return y;
}

void TableView::clearShown()
{
    const auto cells = m_cells.values();
    m_cells.clear();
    for (TableViewCell *cell : cells)
        enqueue(cell);
    for (const auto &h : std::as_const(m_headers))
        discard(h);
    for (const auto &f : std::as_const(m_footers))
        discard(f);
    m_headers.clear();
    m_footers.clear();
}

void TableView::putAway(QWidget *view)
{
    // Hiding the focus widget would pass the focus on, and the scroll area would then
    // scroll to the new focus widget: let it go quietly instead.
    QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == view || view->isAncestorOf(focus)))
        focus->clearFocus();
    view->hide();
}

void TableView::enqueue(TableViewCell *cell)
{
    putAway(cell);
    cell->setSelected(false);
    cell->setHighlighted(false);
    if (cell->reuseIdentifier().isEmpty()) {
        discard(cell);
        return;
    }
    m_reusePool[cell->reuseIdentifier()].append(cell);
}

void TableView::discard(QWidget *view)
{
    // A header's own button may be what triggered the reload: delete after the event.
    if (!view)
        return;
    putAway(view);
    view->deleteLater();
}

TableViewCell *TableView::dequeueReusableCellWithIdentifier(const QString &identifier)
{
    auto it = m_reusePool.find(identifier);
    if (it == m_reusePool.end() || it->isEmpty())
        return nullptr;
    TableViewCell *cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

QWidget *TableView::makeTitleView(const QString &title, bool header)
{
    auto *label = new Label(title);
    label->setObjectName(header ? QStringLiteral("sectionHeaderTitle") : QStringLiteral("sectionFooterTitle"));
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
    const bool last = ip.row == m_sections.at(ip.section).rows() - 1;
    const int inset = (m_style == Style::Grouped && last) ? 0 : 15;
    cell->setSeparator(m_separatorStyle != SeparatorStyle::None, m_separatorColor, inset);
}

void TableView::layoutVisible()
{
    if (m_inLayout)
        return;
    ensureLoaded();
    m_inLayout = true;
    QPointer<TableView> self(this);
    setContentSize(QSizeF(contentsRect().width(), contentHeight()));

    const qreal top = contentOffset().y();
    const qreal bottom = top + contentsRect().height();
    auto inSight = [&](const QRectF &r) { return r.height() > 0 && r.bottom() > top && r.top() < bottom; };

    // Put away what left the screen.
    for (auto it = m_cells.begin(); it != m_cells.end();) {
        if (!inSight(rectForRowAtIndexPath(it.key()))) {
            enqueue(it.value());
            it = m_cells.erase(it);
        } else {
            ++it;
        }
    }
    for (auto *views : {&m_headers, &m_footers}) {
        const bool header = views == &m_headers;
        for (auto it = views->begin(); it != views->end();) {
            const QRectF r = header ? rectForHeaderInSection(it.key()) : rectForFooterInSection(it.key());
            if (!it.value() || !inSight(r)) {
                discard(it.value());
                it = views->erase(it);
            } else {
                ++it;
            }
        }
    }

    TableViewDataSource *ds = m_dataSource.get();
    TableViewDelegate *d = m_delegate.get();
    const int width = contentsRect().width();
    for (int s = 0; s < m_sections.size() && ds; ++s) {
        const Section sec = m_sections.at(s);
        if (sec.top >= bottom)
            break;
        if (sec.top + sec.height() <= top)
            continue;
        for (int pass = 0; pass < 2; ++pass) {
            const bool header = pass == 0;
            auto &views = header ? m_headers : m_footers;
            const QRectF r = header ? rectForHeaderInSection(s) : rectForFooterInSection(s);
            if (!inSight(r) || views.contains(s))
                continue;
            QWidget *v = nullptr;
            if (d)
                v = header ? d->viewForHeaderInSection(this, s) : d->viewForFooterInSection(this, s);
            if (!self)
                return;
            if (!v) {
                QString title;
                if (header && d)
                    title = d->titleForHeaderInSection(this, s);
                if (title.isEmpty())
                    title = header ? ds->titleForHeaderInSection(this, s) : ds->titleForFooterInSection(this, s);
                if (!title.isEmpty())
                    v = makeTitleView(title, header);
            }
            if (v) {
                v->setParent(contentView());
                v->setGeometry(toRect(QRectF(0, r.top(), width, r.height())));
                v->show();
                views.insert(s, v);
            }
        }
        const qreal rowsTop = sec.top + sec.headerHeight;
        const auto first = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), top - rowsTop);
        int row = qMax(0, int(first - sec.rowTops.begin()) - 1);
        for (; row < sec.rows() && rowsTop + sec.rowTops.at(row) < bottom; ++row) {
            const IndexPath ip{s, row};
            if (m_cells.contains(ip))
                continue;
            TableViewCell *cell = ds->cellForRowAtIndexPath(this, ip);
            if (!self)
                return;
            if (!cell) {
                qCWarning(lcTable) << "no cell for row" << row << "of section" << s;
                cell = new TableViewCell;
            }
            for (auto &pool : m_reusePool)
                pool.removeAll(cell);
            if (cell->parentWidget() != contentView())
                cell->setParent(contentView());
            cell->m_table = this;
            styleCell(cell, ip);
            cell->setSelected(m_selected && *m_selected == ip);
            cell->setGeometry(toRect(rectForRowAtIndexPath(ip)));
            m_cells.insert(ip, cell);
            if (d)
                d->willDisplayCell(this, cell, ip);
            if (!self)
                return;
            cell->show();
        }
    }
    placeItems();
    m_needsLayout = false;
    m_inLayout = false;
    // A data source that asked for a reload while the table was laying out.
    if (m_needsReload || m_needsLayout)
        layoutVisible();
}

void TableView::placeItems()
{
    const int width = contentsRect().width();
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        it.value()->setGeometry(toRect(rectForRowAtIndexPath(it.key())));
    for (auto it = m_headers.cbegin(); it != m_headers.cend(); ++it) {
        if (it.value())
            it.value()->setGeometry(toRect(rectForHeaderInSection(it.key())));
    }
    for (auto it = m_footers.cbegin(); it != m_footers.cend(); ++it) {
        if (it.value())
            it.value()->setGeometry(toRect(rectForFooterInSection(it.key())));
    }
    if (m_tableHeader) {
        m_tableHeader->setGeometry(0, 0, width, m_tableHeader->height());
        m_tableHeader->show();
    }
    if (m_tableFooter) {
        m_tableFooter->setGeometry(0, px(contentHeight() - m_tableFooter->height()), width,
                                   m_tableFooter->height());
        m_tableFooter->show();
    }
}

int TableView::numberOfSections()
{
    ensureLoaded();
    return int(m_sections.size());
}

int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    return section >= 0 && section < m_sections.size() ? m_sections.at(section).rows() : 0;
}

bool TableView::validIndexPath(const IndexPath &ip) const
{
    return ip.section >= 0 && ip.section < m_sections.size() && ip.row >= 0
        && ip.row < m_sections.at(ip.section).rows();
}

TableViewCell *TableView::cellForRowAtIndexPath(const IndexPath &indexPath)
{
    if (m_needsReload || m_needsLayout)
        layoutVisible();
    return m_cells.value(indexPath, nullptr);
}

QList<TableViewCell *> TableView::visibleCells()
{
    if (m_needsReload || m_needsLayout)
        layoutVisible();
    QList<TableViewCell *> cells;
    for (const IndexPath &ip : indexPathsForVisibleRows())
        cells << m_cells.value(ip);
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows()
{
    if (m_needsReload || m_needsLayout)
        layoutVisible();
    QList<IndexPath> list = m_cells.keys();
    std::sort(list.begin(), list.end());
    return list;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell *cell) const
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(const QPointF &point)
{
    ensureLoaded();
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section &sec = m_sections.at(s);
        const qreal y = point.y() - sec.top - sec.headerHeight;
        if (y < 0 || y >= sec.rowTops.last())
            continue;
        const auto it = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), y);
        return IndexPath{s, int(it - sec.rowTops.begin()) - 1};
    }
    return std::nullopt;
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

QRectF TableView::rectForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_sections.size())
        return {};
    const Section &sec = m_sections.at(section);
    return QRectF(0, sec.top, contentsRect().width(), sec.height());
}

QRectF TableView::rectForHeaderInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_sections.size())
        return {};
    const Section &sec = m_sections.at(section);
    return QRectF(0, sec.top, contentsRect().width(), sec.headerHeight);
}

QRectF TableView::rectForFooterInSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_sections.size())
        return {};
    const Section &sec = m_sections.at(section);
    return QRectF(0, sec.top + sec.headerHeight + sec.rowTops.last(), contentsRect().width(), sec.footerHeight);
}

QRectF TableView::rectForRowAtIndexPath(const IndexPath &ip)
{
    ensureLoaded();
    if (!validIndexPath(ip))
        return {};
    const Section &sec = m_sections.at(ip.section);
    const qreal y = sec.top + sec.headerHeight + sec.rowTops.at(ip.row);
    return QRectF(0, y, contentsRect().width(), sec.rowTops.at(ip.row + 1) - sec.rowTops.at(ip.row));
}

void TableView::scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!validIndexPath(indexPath))
        return;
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
    layoutVisible();
}

void TableView::selectRowAtIndexPath(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    ensureLoaded();
    if (!validIndexPath(indexPath) || !m_allowsSelection)
        return;
    if (m_selected)
        deselectRowAtIndexPath(*m_selected, animated);
    m_selected = indexPath;
    if (position != ScrollPosition::None)
        scrollToRowAtIndexPath(indexPath, position, animated);
    if (TableViewCell *cell = m_cells.value(indexPath))
        cell->setSelected(true, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath &indexPath, bool animated)
{
    if (!m_selected || *m_selected != indexPath)
        return;
    m_selected.reset();
    if (TableViewCell *cell = m_cells.value(indexPath))
        cell->setSelected(false, animated);
}

void TableView::tapRow(const IndexPath &indexPath)
{
    ensureLoaded();
    if (!validIndexPath(indexPath))
        return;
    scrollToRowAtIndexPath(indexPath, ScrollPosition::None, false);
    if (TableViewCell *cell = m_cells.value(indexPath))
        cellTapped(cell);
}

void TableView::cellTapped(TableViewCell *cell)
{
    const std::optional<IndexPath> ip = indexPathForCell(cell);
    if (!ip || !m_allowsSelection)
        return;
    QPointer<TableView> self(this);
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
    if (!allows && m_selected)
        deselectRowAtIndexPath(*m_selected);
}

void TableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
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
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        styleCell(it.value(), it.key());
}

void TableView::setSeparatorColor(const QColor &color)
{
    m_separatorColor = color;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        styleCell(it.value(), it.key());
}

void TableView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    ScrollView::setBackgroundColor(color);
}

void TableView::setTableHeaderView(QWidget *view)
{
    if (m_tableHeader && m_tableHeader != view)
        discard(m_tableHeader);
    m_tableHeader = view;
    if (view)
        view->setParent(contentView());
    reloadData();
}

void TableView::setTableFooterView(QWidget *view)
{
    if (m_tableFooter && m_tableFooter != view)
        discard(m_tableFooter);
    m_tableFooter = view;
    if (view)
        view->setParent(contentView());
    reloadData();
}

void TableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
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
    layoutVisible();
    if (TableViewDelegate *d = m_delegate.get())
        d->scrollViewDidScroll(this);
}

} // namespace platform
