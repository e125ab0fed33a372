#pragma once

#include <QString>
#include <QUrlQuery>

class QNetworkReply;
class QObject;

namespace platform::mapkit {

// Sends one GET to the configured map service. Null when the kit has no service address.
// The reply belongs to the owner and is deleted with it.
QNetworkReply *getFromMapService(const QString &path, const QUrlQuery &query, QObject *owner);

} // namespace platform::mapkit
