#pragma once

#include "model/TaxLocationObject.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The tax-office feed, {"taxlocation": [entry, ...]}, read the same way by the office tree
// and by the page bridge's office lookup.
namespace TaxOfficeFeed {

// The entries in feed order; none when the text is absent, not JSON or has no such list.
// When the text is present but not JSON, error (if given) receives the reader's message.
QJsonArray entries(const QString &feedText, QString *error = nullptr);

// One entry as an office: level, type, index, name, addr and pic as texts; tel and worktime
// as their lists of texts joined with "," (an empty list is "", elements of another kind
// add nothing); lng and lat from "posn". parent and childArray are left to the caller.
TaxLocationObject office(const QJsonObject &entry);

} // namespace TaxOfficeFeed
