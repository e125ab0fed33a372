#pragma once

#include "service/PmpMessages.h"

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <optional>

// One business call to the service endpoint: the encoded request POSTed over the run's
// network manager, the reply's bytes collected in a receive buffer, both messages
// decoded when loading finishes. Both base screens run their request cycle on it.
//
// Signals, in order, on the main thread (a connection is started once and then emits
// exactly one of finished() or failed()):
//   responseReceived()   the reply's status and headers arrived; the buffer was just emptied
//   dataReceived(chunk)  a block of bytes was appended to the buffer
//   finished()           loading ended; this includes an HTTP error status, whose body is
//                        the reply like any other; read request() and response() now
//   failed(error, text)  no reply: refused, unreachable, untrusted certificate, time-out,
//                        or the connection broke before the reply was complete
// Afterwards the connection is idle; its owner deletes it (deleteLater() from a slot).
// Deleting a running connection drops its reply without any signal.
class ServiceConnection : public QObject
{
    Q_OBJECT
public:
    explicit ServiceConnection(QObject *parent = nullptr);
    ~ServiceConnection() override;

    // POSTs the encoded request with the given idle time-out (seconds without any data).
    void start(const PmpRequestMessage &request, const QUrl &url, int timeoutSeconds);
    // The service endpoint kServiceUrl with the time-out kWebRequestTimeout.
    void start(const PmpRequestMessage &request);
    bool isRunning() const { return m_reply != nullptr; }

    // The body actually sent, and the bytes of the reply received so far.
    const QByteArray &sentBody() const { return m_sentBody; }
    const QByteArray &receivedData() const { return m_receiveData; }
    // The HTTP status of the reply, or 0 before one arrived.
    int httpStatus() const { return m_httpStatus; }

    // After finished(): the request decoded again from the body actually sent, and the
    // reply decoded from the whole buffer; none when the bytes are not a complete message.
    std::optional<PmpRequestMessage> request() const;
    std::optional<PmpResponsesMessage> response() const;

signals:
    void responseReceived();
    void dataReceived(const QByteArray &chunk);
    void finished();
    void failed(QNetworkReply::NetworkError error, const QString &errorString);

private:
    void onMetaDataChanged();
    void onReadyRead();
    void onFinished();
    void releaseReply();

    QPointer<QNetworkReply> m_reply;
    QByteArray m_sentBody;
    QByteArray m_receiveData;
    int m_httpStatus = 0;
    bool m_responseSeen = false;
};
