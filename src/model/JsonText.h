#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

// How every reader of the bureau's JSON takes a text: a JSON string is a text, and "" stays
// the empty text; a missing key or a value of another kind (number, list, object, null)
// is absent, a null QString, so it differs from "" and equals no literal.
QString jsonText(const QJsonValue &value);
QString jsonText(const QJsonObject &object, const QString &key);

// A value as a log line shows it: objects and lists as compact JSON, an absent value or null
// as "(null)", anything else as its text.
QString jsonLogText(const QJsonValue &value);
