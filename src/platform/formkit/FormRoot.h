#pragma once

#include "platform/formkit/FormElement.h"
#include "platform/formkit/FormSection.h"

#include <QList>
#include <QMetaObject>
#include <QString>

#include <memory>

namespace platform {

// Told by a root when what it shows changes; form screens watch the root they show.
class FormRootObserver
{
public:
    virtual ~FormRootObserver() = default;
    virtual void formElementChanged(FormElement *element) = 0;
    virtual void formStructureChanged() = 0;
};

// A whole form: title, style, appearance, sections, and the name of the screen class that
// shows it. A root placed in a section is a row that opens it on a screen of its own.
class FormRoot : public FormElement
{
public:
    FormRoot();
    ~FormRoot() override;

    bool grouped() const { return m_grouped; }
    void setGrouped(bool grouped) { m_grouped = grouped; }
    // The class name of the screen that shows this root (FormControllerRegistry).
    QString controllerName() const { return m_controllerName; }
    void setControllerName(const QString &name) { m_controllerName = name; }

    // Never null: a new root shares FormAppearance::defaultAppearance(); give it a copy
    // before changing it. Setting an appearance redraws the screens showing the root;
    // changing one in place shows once they reload (screens style theirs before showing).
    FormAppearancePtr effectiveAppearance() const override;

    void addSection(FormSectionPtr section);
    const QList<FormSectionPtr> &sections() const { return m_sections; }

    // The first element of this root (not of nested roots) with the key, or null.
    FormElementPtr elementWithKey(const QString &key) const;
    template<typename T>
    std::shared_ptr<T> elementWithKey(const QString &key) const
    {
        return std::dynamic_pointer_cast<T>(elementWithKey(key));
    }

    // Copies the values of this root's bound elements into a Q_GADGET record, by field
    // name. Elements without a value leave their field as it is (absent in a new record).
    // Returns false when some value could not be written (unknown field, wrong type).
    bool fetchValueIntoObject(void *gadget, const QMetaObject &metaObject) const;
    template<typename Record>
    bool fetchValueIntoObject(Record &record) const
    {
        return fetchValueIntoObject(&record, Record::staticMetaObject);
    }

    bool isSelectable() const override { return true; }

    void addObserver(FormRootObserver *observer);
    void removeObserver(FormRootObserver *observer);
    void notifyElementChanged(FormElement *element);
    void notifyStructureChanged();

private:
    bool m_grouped = false;
    QString m_controllerName;
    QList<FormSectionPtr> m_sections;
    QList<FormRootObserver *> m_observers;
};

using FormRootPtr = std::shared_ptr<FormRoot>;

} // namespace platform
