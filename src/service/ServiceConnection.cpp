#include "service/ServiceConnection.h"

#include "service/Constants.h"
#include "service/Network.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace {
// An HTTP error status is not a connection failure: the reply came whole, and its body goes
// to the finish step like any other. Qt reports such a status as an error code above the
// connection's own range (1 to 99: refused, closed, time-out, TLS): 400 and 418 as protocol
// errors, 407 as a proxy error, the other 4xx as content and the 5xx as server errors.
// A connection error stays a failure even after a status arrived (a body cut short).
bool isHttpErrorStatus(QNetworkReply *reply)
{
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400
        && reply->error() > QNetworkReply::UnknownNetworkError;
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
    const bool delivered = error == QNetworkReply::NoError || isHttpErrorStatus(m_reply);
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
