/*
 * Keeps a form's sections, points each added section back at this root, and tells registered
 * observers about element and structure changes. fetchValueIntoObject walks every bound element of
 * every section, looks up a Qt property of the given gadget by the element's bind name, and writes
 * the element's boundValue through writeField. Observers are raw pointers that register themselves
 * and must remove themselves; each notification walks a copy of the list and rechecks membership
 * before each call.
 */
#include "platform/formkit/FormRoot.h"

#include "platform/ui/SystemLog.h"

#include <QMetaProperty>

namespace platform {

namespace {

// Member properties skip a write that compares equal, and the empty text equals the absent
// one: an emptied entry would leave a new record's field absent. Writing another text
// first makes the empty text land.
bool writeField(const QMetaProperty &property, void *gadget, const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QString>()) {
        const QString text = value.toString();
        // Example: an entry the user emptied binds "" (non-null), so " " is written first and then
        // "", which now differs and is stored. A null text never arrives here, since boundValue
        // gives an invalid QVariant for it. A failing " " write returns false without trying "".
        if (text.isEmpty() && !text.isNull() && !property.writeOnGadget(gadget, QStringLiteral(" ")))
            return false;
    }
    return property.writeOnGadget(gadget, value);
}

} // namespace

FormRoot::FormRoot()
{
    // Starts out sharing the default appearance; effectiveAppearance also falls back to it if the
    // appearance is later cleared.
    setAppearance(FormAppearance::defaultAppearance());
}

FormRoot::~FormRoot()
{
    // A section held elsewhere by its shared pointer would otherwise keep pointing at a destroyed
    // root; a section whose pointer was reassigned to another root is left alone.
    for (const FormSectionPtr &section : std::as_const(m_sections)) {
        if (section->m_root == this)
            section->m_root = nullptr;
    }
}

FormAppearancePtr FormRoot::effectiveAppearance() const
{
    FormAppearancePtr own = appearance();
    return own ? own : FormAppearance::defaultAppearance();
}

void FormRoot::addSection(FormSectionPtr section)
{
    // A null section is ignored and no observer is told.
    if (!section)
        return;
    // No duplicate check: adding one section twice lists it twice.
    section->m_root = this;
    m_sections.append(std::move(section));
    notifyStructureChanged();
}

FormElementPtr FormRoot::elementWithKey(const QString &key) const
{
    // An empty key matches nothing, not even elements whose key is also empty.
    if (key.isEmpty())
        return {};
    for (const FormSectionPtr &section : m_sections) {
        for (const FormElementPtr &element : section->elements()) {
            if (element->key() == key)
                return element;
        }
    }
    return {};
}

bool FormRoot::fetchValueIntoObject(void *gadget, const QMetaObject &metaObject) const
{
    bool allWritten = true;
    for (const FormSectionPtr &section : m_sections) {
        for (const FormElementPtr &element : section->elements()) {
            if (element->bind().isEmpty())
                continue;
            const QVariant value = element->boundValue();
            // An element with no value leaves its field untouched and does not count as a failure.
            if (!value.isValid())
                continue;
            // An unknown field name gives -1, which is logged and reported like a failed write.
            const int index = metaObject.indexOfProperty(element->bind().toUtf8().constData());
            if (index < 0 || !writeField(metaObject.property(index), gadget, value)) {
                systemLog(QStringLiteral("form binding: cannot write \"%1\" into %2")
                              .arg(element->bind(), QLatin1String(metaObject.className())));
                // The loop keeps going, so the other fields are still written and every failure is
                // logged.
                allWritten = false;
            }
        }
    }
    return allWritten;
}

void FormRoot::addObserver(FormRootObserver *observer)
{
    // Null and already-registered observers are skipped, so each one is told once per
    // notification.
    if (observer && !m_observers.contains(observer))
        m_observers.append(observer);
}

void FormRoot::removeObserver(FormRootObserver *observer)
{
    m_observers.removeAll(observer);
}

void FormRoot::notifyElementChanged(FormElement *element)
{
    const auto observers = m_observers;   // an observer may go away while being told
    for (FormRootObserver *observer : observers) {
        // Skips an observer that an earlier call in this loop removed.
        if (m_observers.contains(observer))
            observer->formElementChanged(element);
    }
}

void FormRoot::notifyStructureChanged()
{
    const auto observers = m_observers;
    for (FormRootObserver *observer : observers) {
        if (m_observers.contains(observer))
            observer->formStructureChanged();
    }
}

} // namespace platform
