#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QUrl>

namespace platform::mapkit {

// Where the kit finds its services. The map service answers place and route searches;
// the tile address, when set, is an XYZ template such as "https://host/{z}/{x}/{y}.png".
struct MapKitSettings {
    QUrl serviceUrl;
    QString tileUrlTemplate;
    QString tileCacheDirectory;                 // empty: the user's cache folder
    QPointer<QNetworkAccessManager> network;  // empty: the kit's own manager
};

// Starts the kit. Starting again replaces the settings; maps and searches read them when
// they send something.
class MapManager
{
public:
    bool start(const MapKitSettings &settings);

    static const MapKitSettings &settings();
    static bool isStarted();
    static QNetworkAccessManager *network();

    // The agent that the kit's requests name; "mapkit/1.0" until the application, at launch,
    // gives its own. Unlike the settings it does not wait for the kit to start.
    static QString userAgent();
    static void setUserAgent(const QString &agent);
};

} // namespace platform::mapkit
