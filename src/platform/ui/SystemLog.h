#pragma once

#include <QLoggingCategory>
#include <QString>

namespace platform {

// The system log: one category for everything the client reports.
Q_DECLARE_LOGGING_CATEGORY(lcSystemLog)

// Writes one line to the system log as it stands.
void systemLog(const QString &line);

} // namespace platform
