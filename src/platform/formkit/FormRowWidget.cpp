/*
 * Builds and fills one form row widget. The constructor makes the child widgets for the row's kind
 * once, and setElement binds an element to them. refresh copies the element's appearance and
 * values into those widgets, and placeParts puts them where FormRowMetrics says, so they match the
 * height the table laid out. A row is rebound to other elements of its kind, so each bind clears
 * the entry's field and refresh sets every shown value again from the element. Taps reach the
 * onTap callback from the button's clicked signal, or from a left press and release inside a
 * selectable line row. Entry edits go back into the element, and return keys go to its delegate.
 */
#include "platform/formkit/FormRowWidget.h"

#include "platform/formkit/FormColors.h"
#include "platform/formkit/FormElements.h"
#include "platform/formkit/FormRoot.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace platform {

namespace {

// Maps the alignment to a CSS text-align value. Horizontal centre is tested first, so AlignHCenter
// with AlignRight gives center, and anything else gives left.
QString cssAlign(Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    return QStringLiteral("left");
}

// Colour of the one-pixel line painted along the bottom of rows that have a separator.
const QColor kSeparatorColor(0xe0, 0xe0, 0xe0);

void setStyleSheetIfChanged(QWidget *widget, const QString &sheet)
{
    // A style sheet costs a re-polish even when it is the same: rows are rebound while the
    // user scrolls.
    if (widget->styleSheet() != sheet)
        widget->setStyleSheet(sheet);
}

} // namespace

// Asks the shown entry's delegate about every edit before the field takes it, so that a refused
// edit leaves the field as the user had it.
class FormRowWidget::EntryGuard : public TextFieldDelegate
{
public:
    explicit EntryGuard(FormRowWidget *row) : m_row(row) {}

    // With no bound element or no delegate the edit is allowed; otherwise the delegate's answer
    // stands. The element is looked up on each call, so after the row is rebound the guard asks
    // the new element's delegate.
    bool shouldChangeCharactersInRange(TextField *, int location, int length, const QString &replacement) override
    {
        auto *entry = static_cast<FormEntryElement *>(m_row->m_element.get());
        FormEntryDelegate *delegate = entry ? entry->delegate() : nullptr;
        return !delegate || delegate->formEntryShouldChange(*entry, location, length, replacement);
    }

private:
    FormRowWidget *m_row;
};

// The child widgets are made once here for the kind and reused for every element bound later; the
// minimum height keeps an empty row one line tall.
FormRowWidget::FormRowWidget(FormRowKind kind, std::function<void(FormElement &)> onTap, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_onTap(std::move(onTap))
{
    setMinimumHeight(kRowHeight);
    switch (kind) {
    case FormRowKind::Button: buildButton(); break;
    case FormRowKind::Entry: buildEntry(); break;
    case FormRowKind::Value:
    case FormRowKind::Badge: buildLine(); break;
    }
}

FormRowWidget::~FormRowWidget()
{
    // The field outlives the guard by a moment: its parent deletes it.
    if (m_edit)
        m_edit->setDelegate(nullptr);
}

void FormRowWidget::buildButton()
{
    m_button = new QPushButton(this);
    m_button->setCursor(Qt::PointingHandCursor);
    // A local shared pointer holds the element while the callback runs, so the element stays alive
    // even if the callback rebinds or empties this row.
    connect(m_button, &QPushButton::clicked, this, [this] {
        FormElementPtr keep = m_element;
        if (keep && m_onTap)
            m_onTap(*keep);
    });
}

void FormRowWidget::buildEntry()
{
    m_title = new Label(this);
    m_edit = new TextField(this);
    // The row owns the guard and the field only points at it; the destructor clears that pointer
    // before the guard goes.
    m_entryGuard = std::make_unique<EntryGuard>(this);
    m_edit->setDelegate(m_entryGuard.get());
    // textEdited fires only for the user's edits, not for setText, so refresh and clearEntry never
    // write back into the element.
    connect(m_edit, &QLineEdit::textEdited, this, &FormRowWidget::entryEdited);
    connect(m_edit, &QLineEdit::returnPressed, this, &FormRowWidget::entryReturned);
}

void FormRowWidget::buildLine()
{
    m_title = new Label(this);
    if (m_kind == FormRowKind::Badge) {
        // Badge rows get a centred badge label. Value rows get a right-aligned value label that
        // wraps, to fill the taller rows the metrics give long values.
        m_badge = new Label(this);
        m_badge->setObjectName(QStringLiteral("badge"));
        m_badge->setAlignment(Qt::AlignCenter);
    } else {
        m_value = new Label(this);
        m_value->setObjectName(QStringLiteral("value"));
        m_value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_value->setWordWrap(true);
    }
    // Every line row gets a chevron; placeParts hides it whenever the metrics give it an empty
    // rectangle, as they do for rows that are not selectable.
    m_chevron = new Label(FormRowMetrics::chevronText(), this);
    m_chevron->setObjectName(QStringLiteral("chevron"));
    m_chevron->setFont(FormRowMetrics::chevronFont());
    setTextColor(m_chevron, QColor(0xc7, 0xc7, 0xcc));
}

void FormRowWidget::setElement(FormElementPtr element)
{
    // Only elements of the row's kind may be bound, since the children were built for that kind.
    // The pressed flag is dropped so that a press on the previous element cannot become a tap on
    // this one.
    Q_ASSERT(!element || formRowKind(*element) == m_kind);
    m_pressed = false;
    // Cleared while the last element still takes what the field sends on losing the keyboard.
    if (m_edit && element != m_element)
        clearEntry();
    m_element = std::move(element);
    // Screens and tests find rows and fields by the element's key; a row put aside has none.
    const QString key = m_element ? m_element->key() : QString();
    if (m_edit)
        m_edit->setObjectName(key);
    else if (m_button)
        m_button->setObjectName(key);
    else
        setObjectName(key);
    // With no element nothing is refreshed, and refresh and placeParts both return early until
    // another element is bound.
    if (m_element)
        refresh();
}

void FormRowWidget::clearEntry()
{
    // Nothing the field held for its last element may reach the next one: Qt forgets a line
    // edit's undo history, selection and input in progress only on setText.
    m_edit->clearFocus();
    m_edit->setText(QString());
}

void FormRowWidget::setSeparator(bool separator)
{
    // An unchanged flag costs nothing. Otherwise the parts are placed again, because the separator
    // takes one pixel off their area, and the row is repainted to draw or drop the line.
    if (m_separator == separator)
        return;
    m_separator = separator;
    placeParts();
    update();
}

void FormRowWidget::refresh()
{
    if (!m_element)
        return;
    const FormAppearancePtr look = m_element->effectiveAppearance();
    fillBackground(this, look->backgroundColorEnabled);

    // Button rows show only the button, styled from the look: a left-aligned button, for example,
    // gets text-align:left with 15 pixels of padding on each side.
    if (m_button) {
        m_button->setText(m_element->title());
        m_button->setFont(look->labelFont);
        setStyleSheetIfChanged(m_button,
                               QStringLiteral("QPushButton{background:%1;color:%2;border:none;text-align:%3;"
                                              "padding:0 15px;}")
                                   .arg(cssColor(look->backgroundColorEnabled), cssColor(look->actionColorEnabled),
                                        cssAlign(look->buttonAlign)));
        placeParts();
        return;
    }

    m_title->setFont(look->labelFont);

    // Entries are tested before badges; every branch ends with placeParts, since the title text
    // and all geometry come from the metrics.
    if (auto *entry = dynamic_cast<FormEntryElement *>(m_element.get())) {
        // Hidden before the text is shown.
        m_edit->setEchoMode(entry->secureTextEntry() ? QLineEdit::Password : QLineEdit::Normal);
        m_edit->setPlaceholderText(entry->placeholder());
        // Set only when it differs: setText would take the user's undo history away.
        if (m_edit->text() != entry->textValue())
            m_edit->setText(entry->textValue());
        m_edit->setFont(look->entryFont);
        placeParts();
        return;
    }

    // The badge's colour comes from the element, not the look; the 9 pixel radius rounds its ends.
    if (auto *badge = dynamic_cast<FormBadgeElement *>(m_element.get())) {
        m_badge->setText(badge->badge());
        m_badge->setFont(look->valueFont);
        setStyleSheetIfChanged(m_badge, QStringLiteral("color:white;background:%1;border-radius:9px;padding:1px 8px;")
                                            .arg(cssColor(badge->badgeColor())));
    } else {
        // The value label shows the same text the metrics measured for the row's height, so the
        // wrapped label fits the height the table gave the row.
        m_value->setText(formRowValueText(*m_element));
        m_value->setFont(look->valueFont);
        setTextColor(m_value, look->valueColor);
    }
    // The pointer cursor marks rows a tap acts on, the same isSelectable test mouseReleaseEvent
    // makes.
    setCursor(m_element->isSelectable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    placeParts();
}

void FormRowWidget::placeParts()
{
    if (!m_element)
        return;
    // The separator's pixel is left out of the area, so the parts are laid out as if the row were
    // that much shorter; qMax keeps a zero-height row from giving a negative size.
    const QSize area(width(), qMax(0, height() - (m_separator ? 1 : 0)));
    // A fresh FormRowMetrics for each call, so no measured widths are kept from one placement to
    // the next.
    const FormRowMetrics::Parts parts = FormRowMetrics().parts(*m_element, area);
    if (m_button) {
        m_button->setGeometry(parts.field);
        return;
    }
    // The title text comes from the metrics, already shortened with "…" to fit its rectangle, so
    // it is set here rather than in refresh.
    m_title->setText(parts.titleText);
    m_title->setGeometry(parts.title);
    m_title->setVisible(!parts.title.isEmpty());
    if (m_edit) {
        m_edit->setGeometry(parts.field);
        return;
    }
    // A line row built only one of badge and value, so whichever exists is placed, and an empty
    // rectangle hides it.
    QLabel *value = m_badge ? m_badge : m_value;
    value->setGeometry(parts.value);
    value->setVisible(!parts.value.isEmpty());
    m_chevron->setGeometry(parts.chevron);
    m_chevron->setVisible(!parts.chevron.isEmpty());
}

void FormRowWidget::resizeEvent(QResizeEvent *)
{
    placeParts();
}

void FormRowWidget::paintEvent(QPaintEvent *)
{
    if (!m_separator)
        return;
    QPainter painter(this);
    // The line fills the last pixel row, the one placeParts left out of the parts' area.
    painter.fillRect(QRect(0, height() - 1, width(), 1), kSeparatorColor);
}

void FormRowWidget::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a tap; a press with any other button clears the flag.
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void FormRowWidget::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs a left press on this row and a left release still inside it; letting go after
    // moving off the row does nothing. Entry rows never tap, since their field takes the mouse.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (tapped && !m_edit && m_element && m_element->isSelectable() && m_onTap) {
        // Held for the same reason as in the button's callback.
        FormElementPtr keep = m_element;
        m_onTap(*keep);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void FormRowWidget::entryEdited(const QString &text)
{
    if (!m_element)
        return;
    // An emptied entry holds the empty text, which is not the same as no text at all.
    static_cast<FormEntryElement *>(m_element.get())->setTextValue(text.isNull() ? QStringLiteral("") : text);
}

void FormRowWidget::entryReturned()
{
    if (!m_element)
        return;
    auto *entry = static_cast<FormEntryElement *>(m_element.get());
    // The delegate may refuse the return key. Otherwise Done gives up the keyboard and Next asks
    // the table to focus the next entry; any other return key type does nothing here.
    if (FormEntryDelegate *delegate = entry->delegate(); delegate && !delegate->formEntryShouldReturn(*entry))
        return;
    if (entry->returnKeyType() == FormReturnKeyType::Done)
        m_edit->clearFocus();
    else if (entry->returnKeyType() == FormReturnKeyType::Next)
        emit nextEntryRequested();
}

} // namespace platform
