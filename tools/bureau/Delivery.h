#pragma once

#include "Overrides.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QTcpSocket>

#include <memory>
#include <vector>

class QHttpServerResponder;

// One HTTP answer before it is sent.
struct Answer {
    int status = 200;
    QByteArray contentType = "application/octet-stream";
    QByteArray body;
    QByteArray location;   // sent as the Location header when set
};

// Sends answers, honouring the fault modes of an override: a delay, a body cut off after N
// bytes (the connection then closes), or no answer at all until the next reset.
class Delivery : public QObject
{
public:
    // Status, content type, location and raw body of the override replace the answer's.
    static Answer applied(Answer answer, const std::optional<Override> &override);

    void send(QHttpServerResponder &&responder, const Answer &answer,
              const std::optional<Override> &override);
    // Closes every held connection and drops pending delayed answers.
    void reset();

private:
    struct Pending {
        std::unique_ptr<QHttpServerResponder> responder;
        QPointer<QTcpSocket> socket;
    };
    void sendNow(Pending &pending, const Answer &answer, std::optional<qint64> cutAfter);

    std::vector<std::shared_ptr<Pending>> m_held;
    quint64 m_generation = 0;
};
