#include "FuzzSupport.h"

#include <QtGlobal>

namespace fuzz {

void silenceLog()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace fuzz
