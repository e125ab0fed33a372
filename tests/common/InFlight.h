#pragma once

// The client's requests a test left running. A reply that lands after its test has ended is
// handled by a screen its request still keeps, and can log in or push a screen in the next
// one: each test waits for the outcome of what it starts, and the shared stages end the rest.

#include "service/Network.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

namespace inflight {

// The requests of the client's network manager that have not finished.
inline QList<QPointer<QNetworkReply>> requests()
{
    QList<QPointer<QNetworkReply>> running;
    for (QNetworkReply *reply : Network::manager()->findChildren<QNetworkReply *>(Qt::FindDirectChildrenOnly)) {
        if (reply->isRunning())
            running << reply;
    }
    return running;
}

// Aborts them: each sender gets its failure now, not in a later test. The connections, and
// the screens only their requests still held, are deleted before this returns.
inline void endAll()
{
    const QList<QPointer<QNetworkReply>> running = requests();
    if (running.isEmpty())
        return;
    for (const QPointer<QNetworkReply> &reply : running) {
        if (reply)
            reply->abort();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace inflight
