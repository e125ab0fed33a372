/*
 * Keeps a section's list of elements and each element's back pointer to its section. Adding an
 * element moves it out of any other section and tells the root that the structure changed. The
 * destructor clears the back pointers that still point at this section.
 */
#include "platform/formkit/FormSection.h"

#include "platform/formkit/FormRoot.h"

namespace platform {

FormSection::FormSection(const QString &title)
    : m_title(title)
{
}

FormSection::~FormSection()
{
    for (const FormElementPtr &element : std::as_const(m_elements)) {
        if (element->m_section == this)
            element->m_section = nullptr;
    }
}

void FormSection::addElement(FormElementPtr element)
{
    if (!element)
        return;
    if (FormSection *previous = element->m_section; previous && previous != this)
        previous->m_elements.removeAll(element);
    element->m_section = this;
    m_elements.append(std::move(element));
    if (m_root)
        m_root->notifyStructureChanged();
}

} // namespace platform
