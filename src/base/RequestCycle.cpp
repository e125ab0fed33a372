/*
 * Runs a screen's service calls. Each start makes a ServiceConnection owned by the screen,
 * forwards its four signals to the delegate and counts the call as running. The first running call
 * takes a strong reference to the screen. When the count falls back to zero, that reference is
 * handed to a ScreenRelease that is deleted on the next turn of the event loop.
 */
#include "base/RequestCycle.h"

#include "platform/ui/ViewController.h"
#include "service/ServiceConnection.h"

namespace {
// Holds a screen until the event loop next runs, so that its last reference never goes
// inside one of its own calls. At exit a pending one is left alone rather than run.
class ScreenRelease : public QObject
{
public:
    explicit ScreenRelease(std::shared_ptr<platform::ViewController> screen) : m_screen(std::move(screen)) {}

private:
    std::shared_ptr<platform::ViewController> m_screen;
};
} // namespace

RequestCycle::RequestCycle(platform::ViewController *screen, ServiceConnectionDelegate *delegate)
    : m_screen(screen)
    , m_delegate(delegate)
{
}

RequestCycle::~RequestCycle() = default;

void RequestCycle::start(const PmpRequestMessage &request)
{
    // Parented to the screen, so destroying the screen destroys any connection still open.
    auto *connection = new ServiceConnection(m_screen);
    // The screen is the context object, so these lambdas stop once it is destroyed and never reach
    // this or m_delegate after that.
    QObject::connect(connection, &ServiceConnection::responseReceived, m_screen,
                     [this, connection] { m_delegate->didReceiveResponse(connection); });
    QObject::connect(connection, &ServiceConnection::dataReceived, m_screen,
                     [this, connection](const QByteArray &data) { m_delegate->didReceiveData(connection, data); });
    QObject::connect(connection, &ServiceConnection::finished, m_screen, [this, connection] {
        m_delegate->connectionDidFinishLoading(connection);
        ended(connection);
    });
    QObject::connect(connection, &ServiceConnection::failed, m_screen,
                     [this, connection](QNetworkReply::NetworkError error) {
                         m_delegate->didFailWithError(connection, error);
                         ended(connection);
                     });
    connection->start(request);
    // Only the first running call locks the reference; a screen not held by a shared_ptr gives an
    // empty one.
    if (m_running++ == 0)
        m_keepAlive = m_screen->weak_from_this().lock();
}

void RequestCycle::ended(ServiceConnection *connection)
{
    // Deferred because this runs inside the connection's own signal.
    connection->deleteLater();
    if (--m_running > 0)
        return;
    if (m_keepAlive)
        (new ScreenRelease(std::move(m_keepAlive)))->deleteLater();
    m_keepAlive.reset();
}
