/*
 * Builds a GET to the configured service with the given path and query, names the kit's agent,
 * sets a ten-second timeout and sends it through the kit's manager.
 */
#include "platform/mapkit/MapServiceClient.h"

#include "platform/mapkit/MapManager.h"

#include <QNetworkReply>
#include <QNetworkRequest>

namespace platform::mapkit {

QNetworkReply *getFromMapService(const QString &path, const QUrlQuery &query, QObject *owner)
{
    const QUrl base = MapManager::settings().serviceUrl;
    if (!MapManager::isStarted() || !base.isValid() || base.scheme().isEmpty() || base.host().isEmpty())
        return nullptr;
    QUrl url = base;
    QString basePath = url.path();
    // Trailing slashes are stripped so base path "/api/" and path "/search" join as "/api/search".
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    url.setPath(basePath + path);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, MapManager::userAgent());
    request.setTransferTimeout(10000);
    QNetworkReply *reply = MapManager::network()->get(request);
    reply->setParent(owner);
    return reply;
}

} // namespace platform::mapkit
