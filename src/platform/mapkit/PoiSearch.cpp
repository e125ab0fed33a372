/*
 * Sends keyword place searches within a city to the map service and hands the parsed page of
 * results to the delegate. placeSearchQuery turns the option into the query. poiSearchInCity
 * checks the option and sends the request, and when the reply finishes it parses the body and
 * reports the result with an error code.
 */
#include "platform/mapkit/PoiSearch.h"

#include "platform/mapkit/MapServiceClient.h"
#include "platform/mapkit/MapServiceReply.h"

#include <QNetworkReply>

namespace platform::mapkit {

QUrlQuery placeSearchQuery(const CitySearchOption &option)
{
    // Typed text goes in fully escaped: "+", "%" and "&" stay part of the keyword.
    const auto escaped = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("q"), escaped(option.keyword));
    query.addQueryItem(QStringLiteral("city"), escaped(option.city));
    query.addQueryItem(QStringLiteral("format"), QStringLiteral("jsonv2"));
    query.addQueryItem(QStringLiteral("limit"), QString::number(option.pageCapacity));
    query.addQueryItem(QStringLiteral("page"), QString::number(option.pageIndex));
    return query;
}

PoiSearch::PoiSearch(QObject *parent)
    : QObject(parent)
{
}

bool PoiSearch::poiSearchInCity(const CitySearchOption &option)
{
    // A keyword or city that is only whitespace, a negative page, or a capacity outside 1 to 50 is
    // rejected before anything is sent.
    if (option.keyword.trimmed().isEmpty() || option.city.trimmed().isEmpty() || option.pageIndex < 0
        || option.pageCapacity <= 0 || option.pageCapacity > 50)
        return false;
    QNetworkReply *reply = getFromMapService(QStringLiteral("/search"), placeSearchQuery(option), this);
    if (!reply)
        return false;
    // The page index is copied so the handler carries it without keeping a reference to the
    // option.
    const int pageIndex = option.pageIndex;
    // Passing this as the context object drops the handler if the search object is destroyed
    // before the reply finishes.
    connect(reply, &QNetworkReply::finished, this, [this, reply, pageIndex] {
        // deleteLater rather than delete, because the reply is still emitting finished.
        reply->deleteLater();
        PoiResult result;
        // When the reply has no HTTP status the request got no answer, so the result stays empty
        // and the code stays NetworkError.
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
