/*
 * Tracks which cell each row shows and pools hidden cells by the kind the KindOf callback names:
 * show puts a cell in a row, recycle moves a row's cell into its kind's pool or deletes it, and
 * dequeue hands pooled cells back. A cell cannot stay both shown and pooled, since show takes it
 * out of every pool.
 */
#include "platform/ui/CellRecycler.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace platform {

CellRecycler::CellRecycler(KindOf kindOf)
    : m_kindOf(std::move(kindOf))
{
}

std::optional<IndexPath> CellRecycler::indexPathOf(const QWidget *cell) const
{
    // A linear scan over the shown cells.
    for (auto it = m_shown.cbegin(); it != m_shown.cend(); ++it) {
        if (it.value() == cell)
            return it.key();
    }
    return std::nullopt;
}

QList<IndexPath> CellRecycler::indexPaths() const
{
    QList<IndexPath> list = m_shown.keys();
    std::sort(list.begin(), list.end());
    return list;
}

void CellRecycler::show(const IndexPath &ip, QWidget *cell)
{
    // A different cell taking the row sends the previous one to the pool first; showing the same
    // cell again only re-inserts it.
    if (QWidget *old = m_shown.value(ip, nullptr); old && old != cell)
        recycle(ip);
    for (auto &pool : m_pool)
        pool.removeAll(cell);
    m_shown.insert(ip, cell);
}

QWidget *CellRecycler::recycle(const IndexPath &ip)
{
    QWidget *cell = m_shown.take(ip);
    if (!cell)
        return nullptr;
    const QString kind = m_kindOf ? m_kindOf(cell) : QString();
    // No callback, or an empty kind, means the cell is not reusable.
    if (kind.isEmpty()) {
        discard(cell);
        return nullptr;
    }
    putAway(cell);
    m_pool[kind].append(cell);
    return cell;
}

void CellRecycler::recycleAll()
{
    // Copied first, because recycle removes entries from m_shown.
    const QList<IndexPath> shown = m_shown.keys();
    for (const IndexPath &ip : shown)
        recycle(ip);
}

QWidget *CellRecycler::dequeue(const QString &kind)
{
    auto it = m_pool.find(kind);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    // Last in, first out: the most recently pooled cell is reused.
    return it->takeLast();
}

qsizetype CellRecycler::pooledCount() const
{
    qsizetype count = 0;
    for (const auto &pool : m_pool)
        count += pool.size();
    return count;
}

void CellRecycler::putAway(QWidget *view)
{
    QWidget *focus = QApplication::focusWidget();
    // Focus is cleared before hiding so Qt does not pass it on to another widget.
    if (focus && (focus == view || view->isAncestorOf(focus)))
        focus->clearFocus();
    view->hide();
}

void CellRecycler::discard(QWidget *view)
{
    if (!view)
        return;
    putAway(view);
    view->deleteLater();
}

} // namespace platform
