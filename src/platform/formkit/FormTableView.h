#pragma once

#include "platform/formkit/FormRoot.h"
#include "platform/formkit/FormRowMetrics.h"
#include "platform/ui/CellRecycler.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableLayout.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QLabel;

namespace platform {

class FormRowWidget;

// The grouped table of a form screen: the sections of a root, with their titles, and a row
// for every element that is not hidden. Row heights and section positions come from a
// layout worked out without widgets; row widgets exist only for the rows in sight and a
// margin around them, and rows that leave are handed to the rows that come, by kind. A
// long result costs what is on screen.
class FormTableView : public ScrollView
{
    Q_OBJECT
public:
    // Rows beyond the visible area, above and below, that are made ahead.
    static constexpr int kMargin = FormRowMetrics::kRowHeight;

    using TapAction = std::function<void(FormElement &)>;

    explicit FormTableView(TapAction onTap, QWidget *parent = nullptr);
    ~FormTableView() override;

    FormRootPtr root() const { return m_root; }
    // Shows the root (or nothing), read anew.
    void setRoot(FormRootPtr root);
    // Reads the root again: its sections, elements or look changed.
    void reloadData();
    // The element's state changed: its row is redrawn, and the rows below move when its
    // height changed.
    void elementChanged(const FormElement *element);

    // The row showing the element, or null while it is out of sight or has no row.
    FormRowWidget *rowForElement(const FormElement *element);
    // Scrolls the least distance that shows the element's row; false when it has none.
    bool scrollToElement(const FormElement *element, bool animated = false);
    std::optional<IndexPath> indexPathForElement(const FormElement *element);
    FormElement *elementAt(const IndexPath &ip) const;
    // The rows shown, in order.
    QList<FormRowWidget *> visibleRows();
    QRectF rectForElement(const FormElement *element);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    // Presses on value and badge rows drag the table; a press that became a drag is no tap.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool grouped() const;
    int sideMargin() const;
    void ensureLayout();
    void buildLayout(int width);
    void layoutVisible();
    void showRow(const IndexPath &ip);
    void showHeader(int section);
    void recycleRow(const IndexPath &ip);
    void recycleHeader(const IndexPath &ip);
    bool holdsFocus(const QWidget *row) const;
    void focusEntryAfter(FormRowWidget *row);
    QRect rectOf(const TableSpan &span) const;
    FormRowWidget *shownRow(const IndexPath &ip) const;

    TapAction m_onTap;
    FormRootPtr m_root;
    TableLayout m_layout;
    QList<QString> m_titles;            // per section
    QList<int> m_firstElement;          // per section, into m_elements
    QList<FormElement *> m_elements;    // the elements that have rows, section by section
    CellRecycler m_rows;
    CellRecycler m_headers;             // section titles, at row 0 of their section
    int m_layoutWidth = -1;
    bool m_needsLayout = true;          // heights or elements changed
    bool m_needsPass = true;            // the shown rows may not match the layout
    bool m_needsPlacing = false;        // the shown rows may not stand where the layout puts them
    bool m_inLayout = false;
    bool m_relayoutPosted = false;
};

} // namespace platform
