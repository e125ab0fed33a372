#include "platform/ui/SystemLog.h"

namespace platform {

Q_LOGGING_CATEGORY(lcSystemLog, "lanqiao.system")

void systemLog(const QString &line)
{
    qCInfo(lcSystemLog).noquote() << line;
}

} // namespace platform
