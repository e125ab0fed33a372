#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

// What the stand-in received, for tests to read back through the control API.
class Recorder
{
public:
    struct ServiceRequest {
        bool decoded = false;   // the body was a complete request message
        QString funcId;
        QString params;
        QString values;
        QByteArray body;
    };
    struct Hit {
        QString listener;       // "http" or "https"
        QString method;
        QString path;
        QString query;
        QString userAgent;
    };

    void recordServiceRequest(ServiceRequest request) { m_requests.append(std::move(request)); }
    void recordHit(Hit hit) { m_hits.append(std::move(hit)); }
    void clear();

    QJsonArray requestsJson() const;
    QJsonArray hitsJson() const;

private:
    QList<ServiceRequest> m_requests;
    QList<Hit> m_hits;
};
