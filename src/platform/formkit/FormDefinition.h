#pragma once

#include "platform/formkit/FormRoot.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Reads form roots from JSON definitions (format: resources/forms/README.md). A definition
// that is missing or broken gives a log line saying what and where, and no root.
class FormDefinition
{
public:
    // The definition ":/forms/<name>.json" among the resources.
    static FormRootPtr rootWithName(const QString &name, QString *error = nullptr);
    // A definition's text; `name` only labels messages.
    static FormRootPtr rootFromJson(const QByteArray &json, const QString &name, QString *error = nullptr);
};

} // namespace platform
