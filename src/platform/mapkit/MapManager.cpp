/*
 * Holds the kit's process-wide state in statics: the settings from start(), whether start() ran,
 * and the user agent. network() uses the manager named in the settings, or else one it creates
 * under the application object.
 */
#include "platform/mapkit/MapManager.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace platform::mapkit {

namespace {
MapKitSettings &current()
{
    static MapKitSettings settings;
    return settings;
}
bool g_started = false;

QString &agent()
{
    static QString text = QStringLiteral("mapkit/1.0");
    return text;
}
} // namespace

bool MapManager::start(const MapKitSettings &settings)
{
    current() = settings;
    g_started = true;
    return true;
}

const MapKitSettings &MapManager::settings()
{
    return current();
}

bool MapManager::isStarted()
{
    return g_started;
}

QNetworkAccessManager *MapManager::network()
{
    if (current().network)
        return current().network;
    // The QPointer clears if that manager is destroyed, and a new one is then made.
    static QPointer<QNetworkAccessManager> own;
    if (!own)
        own = new QNetworkAccessManager(QCoreApplication::instance());
    return own;
}

QString MapManager::userAgent()
{
    return agent();
}

void MapManager::setUserAgent(const QString &userAgent)
{
    agent() = userAgent;
}

} // namespace platform::mapkit
