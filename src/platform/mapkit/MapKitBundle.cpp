#include "platform/mapkit/MapKitBundle.h"

#include <QDir>

// Resources of a static library must be registered by name.
static void registerMapKitResources()
{
    Q_INIT_RESOURCE(mapkit);
}

namespace platform::mapkit {

QString mapKitBundlePath()
{
    static const bool registered = (registerMapKitResources(), true);
    Q_UNUSED(registered);
    const QString path = QStringLiteral(":/mapkit.bundle");
    return QDir(path).exists() ? path : QString();
}

} // namespace platform::mapkit
