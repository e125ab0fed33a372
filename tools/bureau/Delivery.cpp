/*
 * Sends prepared answers with an override's fault modes. applied copies the override's set fields
 * over the answer. send then either holds the responder until reset, schedules it after a delay
 * tagged with the current generation, or sends it at once. sendNow writes the answer normally or,
 * with a cut, writes a raw head and a body prefix and then closes. reset bumps the generation so
 * that queued timers do nothing.
 */
#include "Delivery.h"

#include <QHttpServerResponder>
#include <QTimer>

Answer Delivery::applied(Answer answer, const std::optional<Override> &override)
{
    if (!override)
        return answer;
    if (override->status)
        answer.status = *override->status;
    if (override->raw)
        answer.body = *override->raw;
    if (override->contentType)
        answer.contentType = *override->contentType;
    if (override->location)
        answer.location = *override->location;
    return answer;
}

void Delivery::send(QHttpServerResponder &&responder, const Answer &answer,
                    const std::optional<Override> &override)
{
    // Pending is shared so that the held list or the timer lambda keeps the responder alive after
    // this call returns. The socket is read before the responder is moved out.
    auto pending = std::make_shared<Pending>();
    pending->socket = responder.socket();
    pending->responder = std::make_unique<QHttpServerResponder>(std::move(responder));
    if (override && override->hold) {
        m_held.push_back(pending);
        return;
    }
    const std::optional<qint64> cutAfter = override ? override->cutAfter : std::nullopt;
    const int delay = override ? override->delayMs : 0;
    if (delay <= 0) {
        sendNow(*pending, answer, cutAfter);
        return;
    }
    // The captured generation lets reset() cancel this timer: after a reset the numbers differ and
    // the answer is dropped.
    QTimer::singleShot(delay, this, [this, pending, answer, cutAfter, generation = m_generation] {
        if (generation == m_generation)
            sendNow(*pending, answer, cutAfter);
    });
}

void Delivery::sendNow(Pending &pending, const Answer &answer, std::optional<qint64> cutAfter)
{
    // The client may have gone away while the answer waited.
    if (!pending.socket || pending.socket->state() != QAbstractSocket::ConnectedState)
        return;
    if (!cutAfter) {
        const auto status = QHttpServerResponder::StatusCode(answer.status);
        if (answer.location.isEmpty())
            pending.responder->write(answer.body, {{"Content-Type", answer.contentType}}, status);
        else
            pending.responder->write(answer.body, {{"Content-Type", answer.contentType}, {"Location", answer.location}},
                                     status);
        return;
    }
    // Announce the whole body, send the first bytes, then close mid-body.
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " Partial\r\n"
                      "Content-Type: " + answer.contentType + "\r\n"
                      "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n"
                      "Connection: close\r\n\r\n";
    // qMax turns a negative cut into zero, so only the head goes out. For example, a 100-byte body
    // with cutAfter 10 advertises Content-Length 100 but sends only 10 bytes before the close.
    pending.socket->write(head + answer.body.left(qMax<qint64>(0, *cutAfter)));
    pending.socket->disconnectFromHost();
}

void Delivery::reset()
{
    ++m_generation;
    for (const auto &pending : m_held) {
        if (pending->socket)
            pending->socket->disconnectFromHost();
    }
    m_held.clear();
}
