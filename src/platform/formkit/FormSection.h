#pragma once

#include "platform/formkit/FormElement.h"

#include <QList>
#include <QString>

#include <memory>

namespace platform {

// A group of rows with an optional title.
class FormSection
{
public:
    explicit FormSection(const QString &title = QString());
    ~FormSection();
    FormSection(const FormSection &) = delete;
    FormSection &operator=(const FormSection &) = delete;

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // The section holds the element; an element belongs to one section at a time.
    void addElement(FormElementPtr element);
    const QList<FormElementPtr> &elements() const { return m_elements; }

    FormRoot *parentRoot() const { return m_root; }

private:
    friend class FormRoot;
    QString m_title;
    QList<FormElementPtr> m_elements;
    FormRoot *m_root = nullptr;
};

using FormSectionPtr = std::shared_ptr<FormSection>;

} // namespace platform
