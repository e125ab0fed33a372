/*
 * Builds the map kit's settings from the environment and the bureau's configuration.
 */
#include "screens/offices/MapKitSetup.h"

#include "service/BureauConfig.h"
#include "service/Network.h"

platform::mapkit::MapKitSettings clientMapKitSettings()
{
    platform::mapkit::MapKitSettings settings;
    // A non-empty override URL replaces the default https service at the bureau's host and port
    // under /map.
    const QString service = qEnvironmentVariable("LQ_MAP_SERVICE_URL");
    if (!service.isEmpty()) {
        settings.serviceUrl = QUrl(service);
    } else {
        QUrl url;
        url.setScheme(QStringLiteral("https"));
        url.setHost(BureauConfig::host());
        url.setPort(BureauConfig::httpsPort());
        url.setPath(QStringLiteral("/map"));
        settings.serviceUrl = url;
    }
    // Stays empty when the tile variable is unset.
    settings.tileUrlTemplate = qEnvironmentVariable("LQ_MAP_TILE_URL");
    settings.network = Network::manager();
    return settings;
}
