#include "platform/mapkit/PoiSearch.h"

#include "platform/mapkit/MapServiceClient.h"
#include "platform/mapkit/MapServiceReply.h"

#include <QNetworkReply>

namespace platform::mapkit {

PoiSearch::PoiSearch(QObject *parent)
    : QObject(parent)
{
}

bool PoiSearch::poiSearchInCity(const CitySearchOption &option)
{
    if (option.keyword.trimmed().isEmpty() || option.city.trimmed().isEmpty() || option.pageIndex < 0
        || option.pageCapacity <= 0 || option.pageCapacity > 50)
        return false;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), option.keyword);
    query.addQueryItem(QStringLiteral("city"), option.city);
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(option.pageCapacity));
    query.addQueryItem(QStringLiteral("page"), QString::number(option.pageIndex));
    QNetworkReply *reply = getFromMapService(QStringLiteral("/search"), query, this);
    if (!reply)
        return false;
    const int pageIndex = option.pageIndex;
    connect(reply, &QNetworkReply::finished, this, [this, reply, pageIndex] {
        reply->deleteLater();
        PoiResult result;
        int code = NetworkError;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (status.isValid())
            code = readPlaceReply(status.toInt(), reply->readAll(), pageIndex, &result);
        if (auto *d = m_delegate.get())
            d->onGetPoiResult(this, result, code);
    });
    return true;
}

} // namespace platform::mapkit
