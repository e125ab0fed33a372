/*
 * Fetches a text synchronously. The address must parse strictly as an http or https URL with a
 * host before anything is sent. A GET then goes out on the run's network manager, and a local
 * event loop spins until the reply finishes. A successful body is decoded as UTF-8 and returned;
 * otherwise an error string says why the fetch failed.
 */
#include "service/SyncFetch.h"

#include "service/Network.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

#include <memory>

namespace SyncFetch {

Result fetchText(const QString &address, int timeoutMs)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Addresses come from downloaded configuration: never let them reach local files.
    if (address.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {std::nullopt, QStringLiteral("unsupported URL: %1").arg(address)};

    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    // The unique_ptr deletes the reply on every return below.
    std::unique_ptr<QNetworkReply> reply(Network::manager()->get(request));
    // A reply that has already finished emitted its finished signal before the connect, so exec()
    // would then wait for nothing.
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (reply->error() != QNetworkReply::NoError)
        return {std::nullopt, reply->errorString()};
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(reply->readAll());
    if (decoder.hasError())
        return {std::nullopt, QStringLiteral("the text at %1 is not UTF-8").arg(address)};
    return {std::move(text), QString()};
}

} // namespace SyncFetch
