#include "BureauControl.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace BureauControl {

namespace {
// 0 when the variable is unset or not an integer, which available treats as missing.
int envPort(const char *name)
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue(name, &ok);
    return ok ? port : 0;
}

// Made once, on first use, and parented to the application so it is deleted along with it; a
// QCoreApplication must exist before the first call.
QNetworkAccessManager &manager()
{
    // Plain HTTP to the control API only: kept apart from the client's manager.
    static QNetworkAccessManager *instance = new QNetworkAccessManager(QCoreApplication::instance());
    return *instance;
}

// Status 200 with the body, or nothing.
std::optional<QByteArray> call(const QByteArray &method, const QString &path,
                               const QByteArray &body = QByteArray())
{
    // Without both ports, no request is attempted.
    if (!available())
        return std::nullopt;
    QUrl url = httpOrigin();
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setTransferTimeout(10000);
    std::unique_ptr<QNetworkReply> reply(
        manager().sendCustomRequest(request, method, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Blocks until the reply finishes, without handling user input in the meantime.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (reply->error() != QNetworkReply::NoError)
        return std::nullopt;
    return reply->readAll();
}

// An empty array when the call fails or the body is not a JSON array.
QJsonArray callList(const QString &path)
{
    const auto body = call("GET", path);
    return body ? QJsonDocument::fromJson(*body).array() : QJsonArray();
}

bool post(const QString &path, const QJsonObject &json)
{
    return call("POST", path, QJsonDocument(json).toJson(QJsonDocument::Compact)).has_value();
}
} // namespace

bool available()
{
    return envPort("LQ_BUREAU_HTTP_PORT") > 0 && envPort("LQ_BUREAU_HTTPS_PORT") > 0;
}

// With the variable unset the port is 0, so callers should check available first.
QUrl httpOrigin()
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(envPort("LQ_BUREAU_HTTP_PORT")));
}

QUrl httpsOrigin()
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(envPort("LQ_BUREAU_HTTPS_PORT")));
}

// Empty when the variable is unset.
QString certsDir()
{
    return qEnvironmentVariable("LQ_BUREAU_CERTS_DIR");
}

bool reset()
{
    return call("POST", QStringLiteral("/_control/reset")).has_value();
}

// Each recorded body arrives base64-encoded and is decoded back to raw bytes; the value order must
// match the member order of ServiceRequest.
QList<ServiceRequest> requests()
{
    QList<ServiceRequest> list;
    for (const QJsonValue &v : callList(QStringLiteral("/_control/requests"))) {
        const QJsonObject o = v.toObject();
        list.append({o.value(QLatin1String("decoded")).toBool(),
                     o.value(QLatin1String("funcId")).toString(),
                     o.value(QLatin1String("params")).toString(),
                     o.value(QLatin1String("values")).toString(),
                     QByteArray::fromBase64(o.value(QLatin1String("body")).toString().toLatin1())});
    }
    return list;
}

// Filters the full list here, in the same order it came in.
QList<ServiceRequest> requests(const QString &funcId)
{
    QList<ServiceRequest> list = requests();
    list.removeIf([&](const ServiceRequest &r) { return r.funcId != funcId; });
    return list;
}

// The values follow the member order of Hit: listener, method, path, query, user agent.
QList<Hit> hits()
{
    QList<Hit> list;
    for (const QJsonValue &v : callList(QStringLiteral("/_control/hits"))) {
        const QJsonObject o = v.toObject();
        list.append({o.value(QLatin1String("listener")).toString(),
                     o.value(QLatin1String("method")).toString(),
                     o.value(QLatin1String("path")).toString(),
                     o.value(QLatin1String("query")).toString(),
                     o.value(QLatin1String("userAgent")).toString()});
    }
    return list;
}

QJsonObject Reply::toJson() const
{
    QJsonObject o;
    if (times > 0)
        o.insert(QLatin1String("times"), times);
    if (variant)
        o.insert(QLatin1String("variant"), *variant);
    if (returnCode)
        o.insert(QLatin1String("returnCode"), *returnCode);
    if (returnMsg)
        o.insert(QLatin1String("returnMsg"), *returnMsg);
    if (businessContent)
        o.insert(QLatin1String("businessContent"), *businessContent);
    // Raw bytes travel as base64 in a JSON string.
    if (raw)
        o.insert(QLatin1String("raw"), QString::fromLatin1(raw->toBase64()));
    if (status)
        o.insert(QLatin1String("status"), *status);
    if (contentType)
        o.insert(QLatin1String("contentType"), QString::fromUtf8(*contentType));
    if (location)
        o.insert(QLatin1String("location"), QString::fromUtf8(*location));
    // JSON numbers are doubles; a byte count stays exact up to 2^53.
    if (cutAfter)
        o.insert(QLatin1String("cutAfter"), double(*cutAfter));
    if (hold)
        o.insert(QLatin1String("hold"), true);
    if (delayMs > 0)
        o.insert(QLatin1String("delayMs"), delayMs);
    return o;
}

// The function id is sent alongside the reply fields.
bool setReply(const QString &funcId, const Reply &reply)
{
    QJsonObject o = reply.toJson();
    o.insert(QLatin1String("funcId"), funcId);
    return post(QStringLiteral("/_control/reply"), o);
}

bool setReplyVariant(const QString &funcId, const QString &variant, int times)
{
    Reply r;
    r.times = times;
    r.variant = variant;
    return setReply(funcId, r);
}

bool setReplyBusinessContent(const QString &funcId, const QString &content, int times)
{
    Reply r;
    r.times = times;
    r.businessContent = content;
    return setReply(funcId, r);
}

// A null returnMsg leaves the message unset so that only the code is overridden; an empty but
// non-null string is sent as an empty message.
bool setReplyReturnCode(const QString &funcId, const QString &returnCode,
                        const QString &returnMsg, int times)
{
    Reply r;
    r.times = times;
    r.returnCode = returnCode;
    if (!returnMsg.isNull())
        r.returnMsg = returnMsg;
    return setReply(funcId, r);
}

bool setReplyRaw(const QString &funcId, const QByteArray &body, int times)
{
    Reply r;
    r.times = times;
    r.raw = body;
    return setReply(funcId, r);
}

// The status comes with the given raw body.
bool setReplyStatus(const QString &funcId, int status, const QByteArray &body, int times)
{
    Reply r;
    r.times = times;
    r.status = status;
    r.raw = body;
    return setReply(funcId, r);
}

bool setReplyCutAfter(const QString &funcId, qint64 bytes, int times)
{
    Reply r;
    r.times = times;
    r.cutAfter = bytes;
    return setReply(funcId, r);
}

bool setReplyHold(const QString &funcId, int times)
{
    Reply r;
    r.times = times;
    r.hold = true;
    return setReply(funcId, r);
}

bool setReplyDelay(const QString &funcId, int delayMs, int times)
{
    Reply r;
    r.times = times;
    r.delayMs = delayMs;
    return setReply(funcId, r);
}

bool setFeed(const QString &path, const Reply &reply)
{
    QJsonObject o = reply.toJson();
    o.insert(QLatin1String("path"), path);
    return post(QStringLiteral("/_control/feed"), o);
}

// Overrides a feed's status and body for the given number of fetches.
bool setFeed(const QString &path, int status, const QByteArray &body, int times)
{
    Reply r;
    r.times = times;
    r.status = status;
    r.raw = body;
    return setFeed(path, r);
}

} // namespace BureauControl
