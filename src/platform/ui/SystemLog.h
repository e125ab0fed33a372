#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

namespace platform {

// The system log: one category for everything the client reports. It is "platform.system"
// until the application gives it its own name, at launch before its first line.
const QLoggingCategory &lcSystemLog();
void setSystemLogCategoryName(const QByteArray &name);

// Writes one line to the system log: line breaks and other control characters in the text are
// written as visible escapes (\n, \r, \t, \u001b), so one call is always one line.
void systemLog(const QString &line);

} // namespace platform
