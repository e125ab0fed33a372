#pragma once

#include "platform/formkit/FormAppearance.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform {

class FormRoot;
class FormSection;

// One row of a form. Elements are shared: a section holds them, and screens and actions may
// keep the ones they work on. An element may carry
// - a key, by which a screen finds it (FormRoot::elementWithKey),
// - a binding, the name of the record field that receives its value (FormRoot::fetchValueIntoObject),
// - an action name ("onLogin:"), the member of the showing screen called when it is selected
//   (for a single choice: when its selection changes),
// - a selection action in code, called with the element when it is selected.
class FormElement : public std::enable_shared_from_this<FormElement>
{
public:
    using SelectedAction = std::function<void(FormElement &)>;

    FormElement() = default;
    explicit FormElement(const QString &title);
    virtual ~FormElement();
    FormElement(const FormElement &) = delete;
    FormElement &operator=(const FormElement &) = delete;

    const QString &key() const { return m_key; }
    void setKey(const QString &key) { m_key = key; }
    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    QString bind() const { return m_bind; }
    void setBind(const QString &fieldName) { m_bind = fieldName; }
    QString actionName() const { return m_actionName; }
    void setActionName(const QString &name) { m_actionName = name; }
    // A hidden element shows no row but still binds.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }
    const SelectedAction &onSelected() const { return m_onSelected; }
    void setOnSelected(SelectedAction action) { m_onSelected = std::move(action); }

    // The element's own appearance, or null when it looks like its root.
    FormAppearancePtr appearance() const { return m_appearance; }
    void setAppearance(FormAppearancePtr appearance);
    // What the element is drawn with: its own appearance, else its root's, else the default.
    virtual FormAppearancePtr effectiveAppearance() const;

    FormSection *parentSection() const { return m_section; }
    // The root whose section holds this element, or null.
    FormRoot *parentRoot() const;

    // Whether tapping the row does something (actions, pickers, nested roots).
    virtual bool isSelectable() const;
    // The value that binding copies into a record; invalid when the element has none.
    virtual QVariant boundValue() const { return {}; }

protected:
    // Tells the screens that show this element to redraw its row.
    void changed();

private:
    friend class FormSection;
    QString m_key;
    QString m_title;
    QString m_bind;
    QString m_actionName;
    SelectedAction m_onSelected;
    bool m_hidden = false;
    FormAppearancePtr m_appearance;
    FormSection *m_section = nullptr;
};

using FormElementPtr = std::shared_ptr<FormElement>;

} // namespace platform
