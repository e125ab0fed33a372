/*
 * Implements the base form row. The setters whose change a screen must show report it through
 * changed(). Appearance lookup climbs from the element to its section's root and then to the
 * shared default.
 */
#include "platform/formkit/FormElement.h"

#include "platform/formkit/FormRoot.h"
#include "platform/formkit/FormSection.h"

namespace platform {

FormElement::FormElement(const QString &title)
    : m_title(title)
{
}

FormElement::~FormElement() = default;

void FormElement::setTitle(const QString &title)
{
    m_title = title;
    changed();
}

void FormElement::setAppearance(FormAppearancePtr appearance)
{
    m_appearance = std::move(appearance);
    changed();
}

// An element without its own appearance, in a root given a copy, draws with that copy; outside any
// root it draws with the shared default.
FormAppearancePtr FormElement::effectiveAppearance() const
{
    if (m_appearance)
        return m_appearance;
    if (FormRoot *root = parentRoot())
        return root->effectiveAppearance();
    return FormAppearance::defaultAppearance();
}

FormRoot *FormElement::parentRoot() const
{
    // An element not yet added to a section has no root, so its changes reach no screen.
    return m_section ? m_section->parentRoot() : nullptr;
}

bool FormElement::isSelectable() const
{
    // Either an action name or a code action makes the row selectable; subclasses may widen this.
    return !m_actionName.isEmpty() || m_onSelected;
}

void FormElement::changed()
{
    // Of the setters in this file and its header, only setTitle and setAppearance report here;
    // setKey, setBind, setActionName and setHidden change nothing on screen by themselves.
    if (FormRoot *root = parentRoot())
        root->notifyElementChanged(this);
    // A root's own title or appearance touches every row its screens show.
    if (auto *self = dynamic_cast<FormRoot *>(this))
        self->notifyStructureChanged();
}

} // namespace platform
