#include "service/ServiceConnection.h"

#include "service/Constants.h"
#include "service/Network.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
// Errors below 100 are the transport's own (refused, closed, time-out, TLS); the others
// Qt derives from an HTTP status, and then a whole reply body came with them.
bool isHttpStatusError(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
        && reply->error() >= QNetworkReply::ProxyConnectionRefusedError;
}
} // namespace

ServiceConnection::ServiceConnection(QObject *parent)
    : QObject(parent)
{
}

ServiceConnection::~ServiceConnection()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        releaseReply();
    }
}

void ServiceConnection::start(const PmpRequestMessage &request)
{
    start(request, QUrl(kServiceUrl), kWebRequestTimeout);
}

void ServiceConnection::start(const PmpRequestMessage &request, const QUrl &url, int timeoutSeconds)
{
    Q_ASSERT(!m_reply);
    m_sentBody = request.data();
    m_receiveData.clear();
    m_httpStatus = 0;
    m_responseSeen = false;

    QNetworkRequest httpRequest(url);
    httpRequest.setTransferTimeout(timeoutSeconds * 1000);
    // The type a POST body gets by default anyway; naming it keeps Qt's warning out of the log.
    httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    m_reply = Network::manager()->post(httpRequest, m_sentBody);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &ServiceConnection::onMetaDataChanged);
    connect(m_reply, &QNetworkReply::readyRead, this, &ServiceConnection::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &ServiceConnection::onFinished);
}

std::optional<PmpRequestMessage> ServiceConnection::request() const
{
    return PmpRequestMessage::parseFromData(m_sentBody);
}

std::optional<PmpResponsesMessage> ServiceConnection::response() const
{
    return PmpResponsesMessage::parseFromData(m_receiveData);
}

void ServiceConnection::onMetaDataChanged()
{
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    // A redirect's own headers are not the reply; the final response empties the buffer again.
    m_responseSeen = true;
    m_httpStatus = status.toInt();
    m_receiveData.clear();
    emit responseReceived();
}

void ServiceConnection::onReadyRead()
{
    if (!m_responseSeen)
        onMetaDataChanged();
    const QByteArray chunk = m_reply->readAll();
    if (chunk.isEmpty())
        return;
    m_receiveData.append(chunk);
    emit dataReceived(chunk);
}

void ServiceConnection::onFinished()
{
    if (m_reply->bytesAvailable() > 0)
        onReadyRead();
    const QNetworkReply::NetworkError error = m_reply->error();
    const QString errorString = m_reply->errorString();
    const bool delivered = error == QNetworkReply::NoError || isHttpStatusError(m_reply);
    releaseReply();
    if (delivered)
        emit finished();
    else
        emit failed(error, errorString);
}

void ServiceConnection::releaseReply()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (reply)
        reply->deleteLater();
}
