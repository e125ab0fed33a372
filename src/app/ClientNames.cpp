/*
 * Gives the platform its log category, map user agent and display name; it must run before
 * anything is logged or shown.
 */
#include "app/ClientNames.h"

#include "platform/mapkit/MapManager.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/SystemLog.h"

void handClientNamesToPlatform()
{
    platform::setSystemLogCategoryName(QByteArrayLiteral("lanqiao.system"));
    platform::mapkit::MapManager::setUserAgent(QStringLiteral("lanqiao-mapkit/1.0"));
    platform::Bundle::setDisplayName(QStringLiteral("岚桥地税"));
}
