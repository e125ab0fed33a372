/*
 * Shows a form root as a scrolling list whose row widgets exist only in a band around the
 * viewport. buildLayout measures every shown element once into a layout of header and row spans,
 * and ensureLayout rebuilds it when it is flagged or the width changed. layoutVisible recycles
 * rows and titles that left the band and dequeues or makes widgets for those that entered it. Rows
 * are pooled by kind in m_rows and titles in m_headers, then rebound to elements. A change to an
 * element sets m_needsLayout and m_needsPass, and one zero-delay timer carries out the relayout.
 */
#include "platform/formkit/FormTableView.h"

#include "platform/formkit/FormColors.h"
#include "platform/formkit/FormElements.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/ui/Label.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// The one pool name for titles, since every title widget is the same kind of label.
const QString kHeaderKind = QStringLiteral("sectionTitle");

// As the form table always looked: grouped sections 10 points in from the edges and below
// the top, untitled grouped sections 12 apart, 10 below the last section.
constexpr int kGroupedInset = 10;
constexpr int kUntitledGap = 12;
constexpr int kBottomSpace = 10;
// Space above and below a title's text: added to its measured height for the header's span, and
// used as the label's margins.
constexpr int kTitleTop = 12;
constexpr int kTitleBottom = 6;

// Rounds layout coordinates to whole pixels, halves away from zero: 43.5 becomes 44.
int px(qreal v)
{
    return int(std::lround(v));
}
} // namespace

// Each pool files widgets by a kind name; rows go by their FormRowKind's name, so a dequeued row
// was always built for that kind.
FormTableView::FormTableView(TapAction onTap, QWidget *parent)
    : ScrollView(parent)
    , m_onTap(std::move(onTap))
    , m_rows([](const QWidget *row) { return formRowKindName(static_cast<const FormRowWidget *>(row)->kind()); })
    , m_headers([](const QWidget *) { return kHeaderKind; })
{
}

FormTableView::~FormTableView() = default;

bool FormTableView::grouped() const
{
    // With no root the layout is plain, with no side inset.
    return m_root && m_root->grouped();
}

int FormTableView::sideMargin() const
{
    return grouped() ? kGroupedInset : 0;
}

void FormTableView::setRoot(FormRootPtr root)
{
    m_root = std::move(root);
    reloadData();
}

void FormTableView::reloadData()
{
    // Without a root the default appearance still gives the background.
    const FormAppearancePtr look = m_root ? m_root->effectiveAppearance() : FormAppearance::defaultAppearance();
    setBackgroundColor(look->tableGroupedBackgroundColor);
    // Titles and looks may have changed: titles are made again, kept rows redrawn.
    for (const IndexPath &ip : m_headers.indexPaths())
        recycleHeader(ip);
    // While hidden only the flags are set; showEvent lays out once the table appears.
    m_needsLayout = true;
    m_needsPass = true;
    if (isVisible())
        layoutVisible();
}

void FormTableView::elementChanged(const FormElement *element)
{
    FormRowWidget *row = nullptr;
    std::optional<IndexPath> ip;
    // A linear search of the shown rows; an element out of sight has no row to refresh.
    for (auto it = m_rows.shownCells().cbegin(); it != m_rows.shownCells().cend(); ++it) {
        auto *shown = static_cast<FormRowWidget *>(it.value());
        if (shown->element() == element) {
            row = shown;
            ip = it.key();
            break;
        }
    }
    if (row)
        row->refresh();
    // Only a value's text changes a row's height; typing into entries never does.
    if (!element || formRowKind(*element) != FormRowKind::Value)
        return;
    // When the row is shown and the layout is current, its height is measured again as buildLayout
    // does, separator pixel included. An unchanged height, such as 45 against a span of 45.0,
    // needs no relayout.
    if (ip && !m_needsLayout && m_layoutWidth > 0) {
        const int separator = ip->row < m_layout.rowCount(ip->section) - 1 ? 1 : 0;
        const int height = FormRowMetrics().rowHeight(*element, m_layoutWidth - 2 * sideMargin()) + separator;
        if (height == px(m_layout.rowSpan(*ip).height))
            return;
    }
    // A row out of sight may have changed height too: lay out again once the changes are over.
    m_needsLayout = true;
    m_needsPass = true;
    // Many changes in one pass of the event loop post a single timer, and the timer checks
    // m_needsPass so a layout done in the meantime is not repeated.
    if (m_relayoutPosted)
        return;
    m_relayoutPosted = true;
    QTimer::singleShot(0, this, [this] {
        m_relayoutPosted = false;
        if (m_needsPass && isVisible())
            layoutVisible();
    });
}

void FormTableView::ensureLayout()
{
    const int width = contentsRect().width();
    // Rebuilds only when flagged or when the width changed; after a rebuild every kept row has to
    // be moved, hence m_needsPlacing.
    if (!m_needsLayout && width == m_layoutWidth)
        return;
    buildLayout(width);
    m_layoutWidth = width;
    m_needsLayout = false;
    m_needsPass = true;
    m_needsPlacing = true;
    // Rows whose place now holds another element (or nothing) go; the others stay, with
    // whatever the user is doing in them.
    for (const IndexPath &ip : m_rows.indexPaths()) {
        FormRowWidget *row = shownRow(ip);
        if (!m_layout.contains(ip) || elementAt(ip) != row->element())
            recycleRow(ip);
        else
            row->refresh();
    }
    // Titles always go back to the pool here; layoutVisible shows them again with the new layout's
    // text and place.
    for (const IndexPath &ip : m_headers.indexPaths())
        recycleHeader(ip);
}

void FormTableView::buildLayout(int width)
{
    // Grouped forms pass their inset, the space below the top that the constants describe.
    m_layout.reset(grouped() ? kGroupedInset : 0);
    m_titles.clear();
    m_firstElement.clear();
    m_elements.clear();
    if (!m_root)
        return;
    // Rows are measured at the width they are drawn at, the table's width less both side margins,
    // never below zero.
    const int rowWidth = qMax(0, width - 2 * sideMargin());
    // Grown once: a long result has tens of thousands of rows.
    qsizetype rows = 0;
    for (const FormSectionPtr &section : m_root->sections())
        rows += section->elements().size();
    m_layout.reserve(m_root->sections().size(), rows);
    m_titles.reserve(m_root->sections().size());
    m_firstElement.reserve(m_root->sections().size());
    m_elements.reserve(rows);
    FormRowMetrics metrics;
    for (const FormSectionPtr &section : m_root->sections()) {
        const QString title = section->title();
        // A titled section's header is the title's measured height plus the space around it, such
        // as 17 + 12 + 6 = 35; an untitled one is a 12 pixel gap when grouped and nothing
        // otherwise.
        m_layout.addSection(!title.isEmpty() ? metrics.textHeight(font(), title) + kTitleTop + kTitleBottom
                            : grouped()      ? kUntitledGap
                                             : 0,
                            0);
        m_titles.append(title);
        // Each section's offset into m_elements, the flat list of shown elements, so an index path
        // maps to its element by addition.
        m_firstElement.append(int(m_elements.size()));
        const QList<FormElementPtr> &elements = section->elements();
        // The last shown element is found first, so that it, rather than a hidden element after
        // it, is the row drawn without a separator.
        qsizetype last = elements.size() - 1;
        while (last >= 0 && elements.at(last)->isHidden())
            --last;
        for (qsizetype i = 0; i <= last; ++i) {
            FormElement *element = elements.at(i).get();
            if (element->isHidden())
                continue;
            // Rows of a section are parted by a line, drawn by the row above it.
            m_layout.addRow(metrics.rowHeight(*element, rowWidth) + (i < last ? 1 : 0));
            m_elements.append(element);
        }
    }
    m_layout.setBottomSpace(kBottomSpace);
}

FormElement *FormTableView::elementAt(const IndexPath &ip) const
{
    if (!m_layout.contains(ip))
        return nullptr;
    // value returns null for an offset past the end of the flat list.
    return m_elements.value(m_firstElement.at(ip.section) + ip.row, nullptr);
}

std::optional<IndexPath> FormTableView::indexPathForElement(const FormElement *element)
{
    ensureLayout();
    const qsizetype flat = m_elements.indexOf(element);
    if (flat < 0)
        return std::nullopt;
    // upper_bound finds the first section starting after the flat index. With starts 0, 3, 3, 5
    // and flat index 3, that is the section starting at 5, so the result is section 2, row 0.
    const auto after = std::upper_bound(m_firstElement.cbegin(), m_firstElement.cend(), int(flat));
    // Sections without rows share their start with the next one: the last of them holds the row.
    const int section = int(after - m_firstElement.cbegin()) - 1;
    return IndexPath{section, int(flat) - m_firstElement.at(section)};
}

QRect FormTableView::rectOf(const TableSpan &span) const
{
    const int side = sideMargin();
    // Rows and titles span the content width less the side margins, at their rounded top and
    // height.
    return QRect(side, px(span.top), qMax(0, contentsRect().width() - 2 * side), px(span.height));
}

FormRowWidget *FormTableView::shownRow(const IndexPath &ip) const
{
    return static_cast<FormRowWidget *>(m_rows.cellAt(ip));
}

bool FormTableView::holdsFocus(const QWidget *row) const
{
    // A row holds the focus when the window's focus widget lies inside it, such as an entry's
    // field.
    const QWidget *focus = window()->focusWidget();
    return focus && row->isAncestorOf(focus);
}

void FormTableView::layoutVisible()
{
    // Keeps layout from running inside itself, for instance from scroll or resize events raised
    // while widgets are placed.
    if (m_inLayout)
        return;
    m_inLayout = true;
    ensureLayout();
    setContentSize(QSizeF(contentsRect().width(), m_layout.contentHeight()));

    // The band reaches a margin past each edge of the viewport, so rows just out of sight stay
    // made and scrolling a little creates none.
    const qreal from = contentOffset().y() - kMargin;
    const qreal to = contentOffset().y() + contentsRect().height() + kMargin;
    // What left goes to the pools; a row with the keyboard stays until the user leaves it.
    for (const IndexPath &ip : m_rows.indexPaths()) {
        if (!m_layout.rowSpan(ip).reaches(from, to) && !holdsFocus(shownRow(ip)))
            recycleRow(ip);
    }
    for (const IndexPath &ip : m_headers.indexPaths()) {
        if (!m_layout.headerSpan(ip.section).reaches(from, to))
            recycleHeader(ip);
    }
    for (int section : m_layout.sectionsIn(from, to)) {
        // Only titled sections get a header widget; untitled ones keep just their gap.
        if (!m_titles.at(section).isEmpty() && m_layout.headerSpan(section).reaches(from, to)
            && !m_headers.isShown({section, 0}))
            showHeader(section);
    }
    for (const IndexPath &ip : m_layout.rowsIn(from, to)) {
        if (!m_rows.isShown(ip))
            showRow(ip);
    }
    // Kept rows move with a new layout (a row above changed height, the width changed).
    if (m_needsPlacing) {
        for (auto it = m_rows.shownCells().cbegin(); it != m_rows.shownCells().cend(); ++it)
            it.value()->setGeometry(rectOf(m_layout.rowSpan(it.key())));
        m_needsPlacing = false;
    }
    m_needsPass = false;
    m_inLayout = false;
}

// Takes a pooled row of the element's kind or makes one. Each new row goes through this table's
// event filter, so a drag starting on it scrolls the table, and Return in its entry moves focus
// on.
void FormTableView::showRow(const IndexPath &ip)
{
    FormElement *element = elementAt(ip);
    const FormRowKind kind = formRowKind(*element);
    auto *row = static_cast<FormRowWidget *>(m_rows.dequeue(formRowKindName(kind)));
    if (!row) {
        row = new FormRowWidget(kind, m_onTap, contentView());
        row->installEventFilter(this);
        connect(row, &FormRowWidget::nextEntryRequested, this, [this, row] { focusEntryAfter(row); });
    }
    // Separator and geometry are set before the element is bound, so the refresh in setElement
    // places the parts at the row's final size.
    row->setSeparator(ip.row < m_layout.rowCount(ip.section) - 1);
    row->setGeometry(rectOf(m_layout.rowSpan(ip)));
    row->setElement(element->shared_from_this());
    m_rows.show(ip, row);
    row->show();
}

void FormTableView::recycleRow(const IndexPath &ip)
{
    // The row is unbound once it is in the pool, which clears an entry's field and the key used as
    // its object name.
    if (FormRowWidget *row = shownRow(ip)) {
        m_rows.recycle(ip);
        row->setElement(nullptr);
    }
}

void FormTableView::showHeader(int section)
{
    auto *label = static_cast<QLabel *>(m_headers.dequeue(kHeaderKind));
    if (!label) {
        label = new Label(contentView());
        // The top and bottom margins are the kTitleTop and kTitleBottom that buildLayout added to
        // the header's height.
        label->setContentsMargins(grouped() ? 5 : 15, kTitleTop, 15, kTitleBottom);
    }
    const FormAppearancePtr look = m_root ? m_root->effectiveAppearance() : FormAppearance::defaultAppearance();
    label->setObjectName(kHeaderKind);
    label->setText(m_titles.at(section));
    setTextColor(label, look->sectionTitleColor);
    label->setGeometry(rectOf(m_layout.headerSpan(section)));
    m_headers.show({section, 0}, label);
    label->show();
}

void FormTableView::recycleHeader(const IndexPath &ip)
{
    // Titles put aside keep no name: screens look for the titles shown.
    if (QWidget *label = m_headers.recycle(ip))
        label->setObjectName(QString());
}

FormRowWidget *FormTableView::rowForElement(const FormElement *element)
{
    // Lays out first when anything is pending or the width moved, so the row found belongs to the
    // current layout; an element out of sight gives null.
    if (m_needsPass || m_needsLayout || contentsRect().width() != m_layoutWidth)
        layoutVisible();
    for (QWidget *shown : m_rows.shownCells()) {
        auto *row = static_cast<FormRowWidget *>(shown);
        if (row->element() == element)
            return row;
    }
    return nullptr;
}

QRectF FormTableView::rectForElement(const FormElement *element)
{
    const std::optional<IndexPath> ip = indexPathForElement(element);
    // An element that is hidden or not in the form gives a null rectangle, which scrollToElement
    // treats as not found.
    return ip ? QRectF(rectOf(m_layout.rowSpan(*ip))) : QRectF();
}

bool FormTableView::scrollToElement(const FormElement *element, bool animated)
{
    // Laid out before, so the target's rectangle is current, and after, so the rows at the new
    // scroll position exist.
    layoutVisible();
    const QRectF rect = rectForElement(element);
    if (rect.isNull())
        return false;
    scrollRectToVisible(rect, animated);
    layoutVisible();
    return true;
}

QList<FormRowWidget *> FormTableView::visibleRows()
{
    if (m_needsPass || m_needsLayout)
        layoutVisible();
    QList<FormRowWidget *> rows;
    // Unlike the layout band, only rows that overlap the viewport itself count, so rows kept in
    // the margin are left out.
    const qreal top = contentOffset().y();
    const qreal bottom = top + contentsRect().height();
    for (const IndexPath &ip : m_rows.indexPaths()) {
        if (m_layout.rowSpan(ip).reaches(top, bottom))
            rows.append(shownRow(ip));
    }
    return rows;
}

void FormTableView::focusEntryAfter(FormRowWidget *row)
{
    const std::optional<IndexPath> ip = m_rows.indexPathOf(row);
    if (!ip)
        return;
    // Searches the flat list from the element after this row's, across sections, for the first
    // entry; when there is none, focus stays where it is.
    const qsizetype from = m_firstElement.at(ip->section) + ip->row + 1;
    for (qsizetype i = from; i < m_elements.size(); ++i) {
        if (formRowKind(*m_elements.at(i)) != FormRowKind::Entry)
            continue;
        FormElement *next = m_elements.at(i);
        // Scrolls first so the target's row is made before it takes the keyboard.
        scrollToElement(next);
        if (FormRowWidget *target = rowForElement(next))
            target->lineEdit()->setFocus(Qt::TabFocusReason);
        return;
    }
}

void FormTableView::showEvent(QShowEvent *event)
{
    ScrollView::showEvent(event);
    layoutVisible();
}

void FormTableView::resizeEvent(QResizeEvent *event)
{
    ScrollView::resizeEvent(event);
    // A screen being set up is resized a few times before it shows: measure once, when shown.
    if (isVisible())
        layoutVisible();
}

void FormTableView::scrollContentsBy(int dx, int dy)
{
    ScrollView::scrollContentsBy(dx, dy);
    // Scrolling brings rows into the band, so each scroll lays out at once.
    layoutVisible();
}

// Rows' mouse events pass through here first, so a left press anywhere on a row can start a
// drag-scroll, and a move that drags is kept from the row.
bool FormTableView::eventFilter(QObject *watched, QEvent *event)
{
    if (!qobject_cast<FormRowWidget *>(watched))
        return ScrollView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && isScrollEnabled())
            beginDrag(mouse->globalPosition().toPoint());
        break;
    }
    case QEvent::MouseMove:
        if (dragTo(static_cast<QMouseEvent *>(event)->globalPosition().toPoint()))
            return true;
        break;
    case QEvent::MouseButtonRelease: {
        const bool dragged = isDragging();
        endDrag();
        // The row never hears of a release that ended a drag: no tap.
        if (dragged)
            return true;
        break;
    }
    default:
        break;
    }
    return ScrollView::eventFilter(watched, event);
}

} // namespace platform
