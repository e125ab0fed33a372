#pragma once

#include "platform/formkit/FormElement.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QStringList>

namespace platform {

// A title with a value at the right. Binds its value.
class FormLabelElement : public FormElement
{
public:
    explicit FormLabelElement(const QString &title = QString(), const QString &value = QString());
    const QString &value() const { return m_value; }
    void setValue(const QString &value);
    QVariant boundValue() const override;

private:
    QString m_value;
};

// A title with a short text in a rounded badge at the right; usually selectable.
class FormBadgeElement : public FormElement
{
public:
    explicit FormBadgeElement(const QString &title = QString(), const QString &badge = QString());
    QString badge() const { return m_badge; }
    void setBadge(const QString &badge);
    QColor badgeColor() const { return m_badgeColor; }
    void setBadgeColor(const QColor &color);

private:
    QString m_badge;
    QColor m_badgeColor{0x42, 0x8b, 0xca};
};

// A full-width button row; its look comes from its appearance (label font, action colour,
// button alignment, background colour).
class FormButtonElement : public FormElement
{
public:
    explicit FormButtonElement(const QString &title = QString());
    bool isSelectable() const override { return true; }
};

enum class FormReturnKeyType { Default, Go, Next, Done, Search, Send };

class FormEntryElement;

// What a form screen's entries ask of their delegate (usually the screen).
class FormEntryDelegate
{
public:
    virtual ~FormEntryDelegate() = default;
    // Return pressed; true lets the entry handle it.
    virtual bool formEntryShouldReturn(FormEntryElement &entry) { return true; }
    // An edit replacing `length` characters at `position` with `replacement`; false refuses it.
    virtual bool formEntryShouldChange(FormEntryElement &entry, int position, int length,
                                       const QString &replacement)
    {
        return true;
    }
};

// A title with a text field. Binds its text: null while the user has not typed and the
// definition gave none, the empty text once the user emptied it.
class FormEntryElement : public FormElement
{
public:
    explicit FormEntryElement(const QString &title = QString(), const QString &text = QString(),
                              const QString &placeholder = QString());

    QString textValue() const { return m_text; }
    void setTextValue(const QString &text);
    QString placeholder() const { return m_placeholder; }
    void setPlaceholder(const QString &placeholder);
    bool secureTextEntry() const { return m_secure; }
    void setSecureTextEntry(bool secure);
    FormReturnKeyType returnKeyType() const { return m_returnKey; }
    void setReturnKeyType(FormReturnKeyType type) { m_returnKey = type; }

    // The delegate is a QObject that also implements FormEntryDelegate; it is not owned.
    template<typename Delegate>
    void setDelegate(Delegate *delegate)
    {
        static_assert(std::is_base_of_v<QObject, Delegate> && std::is_base_of_v<FormEntryDelegate, Delegate>,
                      "an entry delegate is a QObject implementing FormEntryDelegate");
        m_delegateObject = delegate;
        m_delegate = delegate;
    }
    void clearDelegate();
    FormEntryDelegate *delegate() const;

    QVariant boundValue() const override;

private:
    QString m_text;
    QString m_placeholder;
    bool m_secure = false;
    FormReturnKeyType m_returnKey = FormReturnKeyType::Default;
    QPointer<QObject> m_delegateObject;
    FormEntryDelegate *m_delegate = nullptr;
};

// One choice out of a list of items, each with a value (its code). Binds the chosen value,
// or the chosen item when there are no values; nothing when no valid position is selected.
class FormChoiceElement : public FormElement
{
public:
    using ChangedAction = std::function<void(FormChoiceElement &)>;

    explicit FormChoiceElement(const QString &title = QString(), const QStringList &items = {},
                               int selected = -1);

    QStringList items() const { return m_items; }
    // Keeps the selected position and shows the new item there.
    void setItems(const QStringList &items);
    QStringList values() const { return m_values; }
    void setValues(const QStringList &values) { m_values = values; }
    int selected() const { return m_selected; }
    // Also shows the item at that position (nothing when out of range).
    void setSelected(int position);
    // The text the row shows; setSelected sets it, and a screen may override it.
    QString shownText() const { return m_shownText; }
    void setShownText(const QString &text);
    QVariant selectedValue() const;

    // Run after the user changed the selection (then the named action, if any).
    const ChangedAction &onValueChanged() const { return m_onValueChanged; }
    void setOnValueChanged(ChangedAction action) { m_onValueChanged = std::move(action); }

    bool isSelectable() const override { return true; }
    QVariant boundValue() const override { return selectedValue(); }

private:
    QStringList m_items;
    QStringList m_values;
    int m_selected = -1;
    QString m_shownText;
    ChangedAction m_onValueChanged;
};

// A title with a date picked in a calendar. Binds its QDate when it has one.
class FormDateElement : public FormElement
{
public:
    enum class Mode { Date, Month };   // shown as yyyy-MM-dd or yyyy-MM

    explicit FormDateElement(const QString &title = QString(), const QDate &date = QDate());

    QDate dateValue() const { return m_date; }
    void setDateValue(const QDate &date);
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    QString shownText() const;

    bool isSelectable() const override { return true; }
    QVariant boundValue() const override;

private:
    QDate m_date;
    Mode m_mode = Mode::Date;
};

} // namespace platform
