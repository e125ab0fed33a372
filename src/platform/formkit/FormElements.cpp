/*
 * Holds the concrete form rows, each storing what it shows and calling changed() from every setter
 * that alters state (setReturnKeyType in the header does not). The boundValue overrides turn
 * "nothing set" into an invalid QVariant, which FormRoot::fetchValueIntoObject skips, so an
 * untouched row leaves its record field alone. The choice row recomputes its shown text whenever
 * the selection or the items change.
 */
#include "platform/formkit/FormElements.h"

namespace platform {

FormLabelElement::FormLabelElement(const QString &title, const QString &value)
    : FormElement(title)
    , m_value(value)
{
}

void FormLabelElement::setValue(const QString &value)
{
    m_value = value;
    changed();
}

QVariant FormLabelElement::boundValue() const
{
    // A null value binds nothing; an empty but non-null value still binds the empty text.
    return m_value.isNull() ? QVariant() : QVariant(m_value);
}

FormBadgeElement::FormBadgeElement(const QString &title, const QString &badge)
    : FormElement(title)
    , m_badge(badge)
{
}

void FormBadgeElement::setBadge(const QString &badge)
{
    m_badge = badge;
    changed();
}

void FormBadgeElement::setBadgeColor(const QColor &color)
{
    m_badgeColor = color;
    changed();
}

FormButtonElement::FormButtonElement(const QString &title)
    : FormElement(title)
{
}

FormEntryElement::FormEntryElement(const QString &title, const QString &text, const QString &placeholder)
    : FormElement(title)
    , m_text(text)
    , m_placeholder(placeholder)
{
}

void FormEntryElement::setTextValue(const QString &text)
{
    // QString's == treats null and empty as equal, so the isNull comparison lets an entry the user
    // emptied (null to "") still store and notify, while an identical text returns without calling
    // changed().
    if (m_text == text && m_text.isNull() == text.isNull())
        return;
    m_text = text;
    changed();
}

void FormEntryElement::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    changed();
}

void FormEntryElement::setSecureTextEntry(bool secure)
{
    m_secure = secure;
    changed();
}

void FormEntryElement::clearDelegate()
{
    m_delegateObject = nullptr;
    m_delegate = nullptr;
}

FormEntryDelegate *FormEntryElement::delegate() const
{
    // QPointer clears m_delegateObject when the delegate QObject is destroyed, so the raw
    // m_delegate is handed out only while that object is alive.
    return m_delegateObject ? m_delegate : nullptr;
}

QVariant FormEntryElement::boundValue() const
{
    return m_text.isNull() ? QVariant() : QVariant(m_text);
}

FormChoiceElement::FormChoiceElement(const QString &title, const QStringList &items, int selected)
    : FormElement(title)
    , m_items(items)
{
    // Going through setSelected fills m_shownText from the items; the default -1 leaves it null.
    setSelected(selected);
}

void FormChoiceElement::setItems(const QStringList &items)
{
    m_items = items;
    // The row shows the name of what it binds, whatever the items held before.
    setSelected(m_selected);
}

void FormChoiceElement::setSelected(int position)
{
    m_selected = position;
    // Example: items {"A","B"}: position 1 shows "B"; position 2 or -1 shows null text, while
    // m_selected still keeps the given position.
    m_shownText = position >= 0 && position < m_items.size() ? m_items.at(position) : QString();
    changed();
}

void FormChoiceElement::setShownText(const QString &text)
{
    m_shownText = text;
    changed();
}

QVariant FormChoiceElement::selectedValue() const
{
    // Example: items {"Red","Blue"}, values {"r","b"}, selected 1 binds "b"; with no values it
    // binds "Blue".
    const QStringList &source = m_values.isEmpty() ? m_items : m_values;
    if (m_selected < 0 || m_selected >= source.size())
        return {};
    return source.at(m_selected);
}

FormDateElement::FormDateElement(const QString &title, const QDate &date)
    : FormElement(title)
    , m_date(date)
{
}

void FormDateElement::setDateValue(const QDate &date)
{
    m_date = date;
    changed();
}

void FormDateElement::setMode(Mode mode)
{
    m_mode = mode;
    changed();
}

QString FormDateElement::shownText() const
{
    if (!m_date.isValid())
        return {};
    // Month mode drops the day from the text only; boundValue still binds the full QDate.
    return m_date.toString(m_mode == Mode::Month ? QStringLiteral("yyyy-MM") : QStringLiteral("yyyy-MM-dd"));
}

QVariant FormDateElement::boundValue() const
{
    return m_date.isValid() ? QVariant(m_date) : QVariant();
}

} // namespace platform
