#pragma once

#include "platform/ui/TableLayout.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

// The cells a list shows, by index path, and the cells it put aside for reuse, by kind: a
// list makes cells only for what is in sight and hands the ones that left to the rows that
// come into sight. Cells stay children of their list; one put aside is hidden until it is
// shown again, one without a kind is deleted instead.
class CellRecycler
{
public:
    using KindOf = std::function<QString(const QWidget *cell)>;

    explicit CellRecycler(KindOf kindOf);
    CellRecycler(const CellRecycler &) = delete;
    CellRecycler &operator=(const CellRecycler &) = delete;

    QWidget *cellAt(const IndexPath &ip) const { return m_shown.value(ip, nullptr); }
    bool isShown(const IndexPath &ip) const { return m_shown.contains(ip); }
    std::optional<IndexPath> indexPathOf(const QWidget *cell) const;
    // The rows that show a cell, in order.
    QList<IndexPath> indexPaths() const;
    const QHash<IndexPath, QWidget *> &shownCells() const { return m_shown; }

    // From now on the row shows the cell (taken back from the pool if it was there).
    void show(const IndexPath &ip, QWidget *cell);
    // Puts the row's cell aside, or deletes it when it has no kind. Returns the cell put
    // aside; null when the row showed none or its cell goes.
    QWidget *recycle(const IndexPath &ip);
    void recycleAll();
    // A cell put aside under the kind, or null.
    QWidget *dequeue(const QString &kind);
    qsizetype pooledCount() const;

    // Hides the view without handing the focus on: a scroll area would scroll to the next
    // focus widget.
    static void putAway(QWidget *view);
    // Hides the view and deletes it once the event that led here is over (a header's own
    // button may have asked for the reload).
    static void discard(QWidget *view);

private:
    KindOf m_kindOf;
    QHash<IndexPath, QWidget *> m_shown;
    QHash<QString, QList<QWidget *>> m_pool;
};

} // namespace platform
