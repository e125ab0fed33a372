#pragma once

#include "platform/ui/CellRecycler.h"
#include "platform/ui/DelegateRef.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableLayout.h"
#include "platform/ui/TableViewCell.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <optional>

namespace platform {

class TableView;

class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSectionsInTableView(TableView *tableView) { return 1; }
    virtual int numberOfRowsInSection(TableView *tableView, int section) = 0;
    // Returns a cell for the row, typically one from dequeueReusableCellWithIdentifier or a
    // new one; the table takes it.
    virtual TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) = 0;
    virtual QString titleForHeaderInSection(TableView *tableView, int section) { return {}; }
    virtual QString titleForFooterInSection(TableView *tableView, int section) { return {}; }
};

// Every callback is optional. Heights of kAutomaticDimension let the table decide: rows take
// the table's rowHeight; headers and footers the height of their title, if any.
class TableViewDelegate
{
public:
    static constexpr qreal kAutomaticDimension = -1;

    virtual ~TableViewDelegate() = default;
    virtual qreal heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
    {
        return kAutomaticDimension;
    }
    virtual qreal heightForHeaderInSection(TableView *tableView, int section) { return kAutomaticDimension; }
    virtual qreal heightForFooterInSection(TableView *tableView, int section) { return kAutomaticDimension; }
    // Views are asked for when their section comes into sight; the table takes them.
    virtual QWidget *viewForHeaderInSection(TableView *tableView, int section) { return nullptr; }
    virtual QWidget *viewForFooterInSection(TableView *tableView, int section) { return nullptr; }
    virtual QString titleForHeaderInSection(TableView *tableView, int section) { return {}; }
    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) {}
    virtual void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) {}
    virtual void didDeselectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) {}
    // Scrolling of the table (its content offset changed).
    virtual void scrollViewDidScroll(TableView *tableView) {}
};

// A vertically scrolling list of sections of rows. Only the cells, headers and footers in
// sight exist: cells leaving the screen are put aside for reuse, so long tables stay cheap.
// The data is read on first display, on reloadData, and whenever a query needs it.
class TableView : public ScrollView
{
    Q_OBJECT
public:
    enum class Style { Plain, Grouped };
    enum class SeparatorStyle { None, SingleLine, SingleLineEtched };
    enum class ScrollPosition { None, Top, Middle, Bottom };
    enum class RowAnimation { Fade, Right, Left, Top, Bottom, None, Middle, Automatic };

    explicit TableView(Style style = Style::Plain, QWidget *parent = nullptr);
    TableView(const QRect &frame, Style style, QWidget *parent);
    ~TableView() override;

    Style style() const { return m_style; }

    TableViewDataSource *dataSource() const { return m_dataSource.get(); }
    void setDataSource(TableViewDataSource *dataSource);
    TableViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TableViewDelegate *delegate);

    void reloadData();
    void reloadSections(const QList<int> &sections, RowAnimation animation = RowAnimation::None);

    int numberOfSections();
    int numberOfRowsInSection(int section);

    // A cell put aside under the identifier, or null when there is none.
    TableViewCell *dequeueReusableCellWithIdentifier(const QString &identifier);
    // The cell shown for the row, or null when the row is out of sight.
    TableViewCell *cellForRowAtIndexPath(const IndexPath &indexPath);
    QList<TableViewCell *> visibleCells();
    QList<IndexPath> indexPathsForVisibleRows();
    std::optional<IndexPath> indexPathForCell(const TableViewCell *cell) const;
    std::optional<IndexPath> indexPathForRowAtPoint(const QPointF &contentPoint);
    // The header or footer view shown for the section, or null.
    QWidget *headerViewForSection(int section);
    QWidget *footerViewForSection(int section);

    // Rectangles in content coordinates.
    QRectF rectForSection(int section);
    QRectF rectForHeaderInSection(int section);
    QRectF rectForFooterInSection(int section);
    QRectF rectForRowAtIndexPath(const IndexPath &indexPath);

    void scrollToRowAtIndexPath(const IndexPath &indexPath, ScrollPosition position, bool animated);

    // Selection: selectRowAtIndexPath selects from code (no delegate call, as on the phone);
    // tapRow acts as the user's tap: selects and tells the delegate.
    void selectRowAtIndexPath(const IndexPath &indexPath, bool animated = false,
                              ScrollPosition position = ScrollPosition::None);
    void deselectRowAtIndexPath(const IndexPath &indexPath, bool animated = false);
    std::optional<IndexPath> indexPathForSelectedRow() const { return m_selected; }
    void tapRow(const IndexPath &indexPath);
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows);

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height);
    qreal sectionHeaderHeight() const { return m_sectionHeaderHeight; }
    void setSectionHeaderHeight(qreal height);
    qreal sectionFooterHeight() const { return m_sectionFooterHeight; }
    void setSectionFooterHeight(qreal height);

    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_backgroundColor; }

    // Views above the first and below the last section, full width at their own height;
    // the table takes them.
    QWidget *tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(QWidget *view);
    QWidget *tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(QWidget *view);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TableViewCell;

    void init();
    void ensureLoaded();
    void setNeedsReload();
    void rebuildModel();
    void clearShown();
    void layoutVisible();
    void showHeadersAndFooters(int section, qreal top, qreal bottom);
    void placeItems();
    void enqueue(const IndexPath &ip);
    QWidget *makeTitleView(const QString &title, bool header);
    QString title(int section, bool header);
    void cellTapped(TableViewCell *cell);
    void styleCell(TableViewCell *cell, const IndexPath &ip);
    QRectF rectOf(const TableSpan &span) const;
    TableViewCell *shownCell(const IndexPath &ip) const;

    Style m_style;
    DelegateRef<TableViewDataSource> m_dataSource;
    DelegateRef<TableViewDelegate> m_delegate;
    bool m_needsReload = true;
    bool m_needsLayout = true;
    bool m_hasLoaded = false;
    bool m_reloadPosted = false;
    bool m_inLayout = false;
    TableLayout m_layout;
    CellRecycler m_cells;
    QHash<int, QPointer<QWidget>> m_headers;
    QHash<int, QPointer<QWidget>> m_footers;

    std::optional<IndexPath> m_selected;
    bool m_allowsSelection = true;
    qreal m_rowHeight = 44;
    qreal m_sectionHeaderHeight;
    qreal m_sectionFooterHeight;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor{200, 199, 204};
    QColor m_backgroundColor;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
};

} // namespace platform
