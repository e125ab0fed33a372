#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <optional>

// Test-side control of the local bureau stand-in that run-with-bureau started (ports from the
// environment). Every call is synchronous and returns false or nothing when the stand-in did
// not answer.
namespace BureauControl {

// Whether the environment names a running stand-in.
bool available();
QUrl httpOrigin();    // "http://127.0.0.1:PORT"
QUrl httpsOrigin();   // "https://127.0.0.1:PORT"
QString certsDir();   // folder of ca.pem, server.pem, wronghost.pem, untrusted.pem

// Forgets the recorded requests and every override; closes held connections.
bool reset();

struct ServiceRequest {
    bool decoded = false;   // the body was a complete request message
    QString funcId;
    QString params;
    QString values;
    QByteArray body;
};
// The service requests received since the last reset, oldest first.
QList<ServiceRequest> requests();
QList<ServiceRequest> requests(const QString &funcId);

struct Hit {
    QString listener;   // "http" or "https"
    QString method;
    QString path;
    QString query;
    QString userAgent;
};
// Requests answered from the fixture files (feeds over HTTP, pages over HTTPS) and the map
// service's tiles and place searches.
QList<Hit> hits();

// How to answer. Unset members keep the normal answer.
struct Reply {
    int times = 0;                          // 1: the next reply only; 0: every reply until reset
    std::optional<QString> variant;         // service: fixture <funcId>.<variant>.json
    std::optional<QString> returnCode;      // service: transport code instead of "00"
    std::optional<QString> returnMsg;
    std::optional<QString> businessContent; // service: this text as the business content
    std::optional<QByteArray> raw;          // these bytes as the whole HTTP body
    std::optional<int> status;              // HTTP status
    std::optional<QByteArray> contentType;
    std::optional<QByteArray> location;     // Location header, for a redirect status
    std::optional<qint64> cutAfter;         // send this many body bytes, then close
    bool hold = false;                      // never answer (until reset)
    int delayMs = 0;

    QJsonObject toJson() const;
};

// For one function id, or "*" for every function id without an override of its own.
bool setReply(const QString &funcId, const Reply &reply);
bool setReplyVariant(const QString &funcId, const QString &variant, int times = 0);
bool setReplyBusinessContent(const QString &funcId, const QString &content, int times = 0);
bool setReplyReturnCode(const QString &funcId, const QString &returnCode,
                        const QString &returnMsg = QString(), int times = 0);
bool setReplyRaw(const QString &funcId, const QByteArray &body, int times = 0);
bool setReplyStatus(const QString &funcId, int status, const QByteArray &body = QByteArray(),
                    int times = 0);
bool setReplyCutAfter(const QString &funcId, qint64 bytes, int times = 0);
bool setReplyHold(const QString &funcId, int times = 0);
bool setReplyDelay(const QString &funcId, int delayMs, int times = 0);

// For a path served from the fixture files, such as a feed or a page.
bool setFeed(const QString &path, const Reply &reply);
bool setFeed(const QString &path, int status, const QByteArray &body, int times = 0);

} // namespace BureauControl

// Beside the type: declared after a data table has used it, it no longer compiles in optimised builds.
Q_DECLARE_METATYPE(BureauControl::Reply)
