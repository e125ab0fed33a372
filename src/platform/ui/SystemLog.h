#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

namespace platform {

// The system log: one category for everything the client reports. It is "platform.system"
// until the application gives it its own name, at launch before its first line.
const QLoggingCategory &lcSystemLog();
void setSystemLogCategoryName(const QByteArray &name);

// Writes one line to the system log as it stands.
void systemLog(const QString &line);

} // namespace platform
