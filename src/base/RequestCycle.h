#pragma once

#include "service/PmpMessages.h"

#include <QByteArray>
#include <QNetworkReply>

#include <memory>

class ServiceConnection;

namespace platform {
class ViewController;
}

// What a screen running business calls is told about each connection, in this order:
// the response, each block of data, then either the finish or the failure.
class ServiceConnectionDelegate
{
public:
    virtual ~ServiceConnectionDelegate() = default;
    virtual void didReceiveResponse(ServiceConnection *connection) {}
    virtual void didReceiveData(ServiceConnection *connection, const QByteArray &data) {}
    virtual void connectionDidFinishLoading(ServiceConnection *connection) = 0;
    virtual void didFailWithError(ServiceConnection *connection, QNetworkReply::NetworkError error) = 0;
};

// Starts a screen's business calls on ServiceConnection and tells the delegate. A running
// call keeps its screen alive, as a connection keeps its delegate; the screen is let go
// (on the next turn of the event loop) once the last call has ended, and each connection
// is deleted after its last callback. Both base screens run their requests through it.
class RequestCycle
{
public:
    RequestCycle(platform::ViewController *screen, ServiceConnectionDelegate *delegate);
    ~RequestCycle();
    RequestCycle(const RequestCycle &) = delete;
    RequestCycle &operator=(const RequestCycle &) = delete;

    // POSTs the request to the service endpoint with the standard time-out.
    void start(const PmpRequestMessage &request);
    int runningCount() const { return m_running; }

private:
    void ended(ServiceConnection *connection);

    platform::ViewController *m_screen;
    ServiceConnectionDelegate *m_delegate;
    int m_running = 0;
    std::shared_ptr<platform::ViewController> m_keepAlive;
};
