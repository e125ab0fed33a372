// The tests' control API on the HTTP listener, under /_control/.
#include "BureauModule.h"
#include "Delivery.h"
#include "Overrides.h"
#include "Recorder.h"

#include <QHttpServer>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
// Serialises the list compactly as the response body with a JSON content type and the default
// status of 200.
QHttpServerResponse json(const QJsonArray &list)
{
    return QHttpServerResponse(QByteArrayLiteral("application/json"),
                               QJsonDocument(list).toJson(QJsonDocument::Compact));
}

// Parses the body as a JSON object whose keyMember is a string, then hands it to
// Override::fromJson. Any failure answers 400 with the error text plus a newline. On success the
// override is stored and the answer is "ok".
QHttpServerResponse addOverride(BureauContext &ctx, const QHttpServerRequest &request,
                                const char *keyMember)
{
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(request.body(), &parseError);
    QString error;
    // An unparsable body also fails here, and it gets this message rather than the parser's own.
    if (!doc.isObject() || !doc.object().value(QLatin1String(keyMember)).isString())
        error = QStringLiteral("a JSON object with \"%1\" is expected").arg(QLatin1String(keyMember));
    std::optional<Override> override;
    if (error.isEmpty())
        override = Override::fromJson(doc.object(), &error);
    if (!override)
        return QHttpServerResponse(error.toUtf8() + '\n', QHttpServerResponder::StatusCode::BadRequest);
    ctx.overrides.add(*override);
    return QHttpServerResponse(QByteArrayLiteral("ok\n"));
}
} // namespace

LQ_BUREAU_MODULE(ControlApi)
{
    // The lambdas capture a pointer to the context, so the context must outlive every request
    // these routes serve.
    BureauContext *context = &ctx;
    using Method = QHttpServerRequest::Method;
    ctx.http.route(QStringLiteral("/_control/requests"), Method::Get,
                   [context] { return json(context->recorder.requestsJson()); });
    ctx.http.route(QStringLiteral("/_control/hits"), Method::Get,
                   [context] { return json(context->recorder.hitsJson()); });
    // Clears recorded requests and overrides, then resets delivery, which closes held connections
    // and drops delayed answers.
    ctx.http.route(QStringLiteral("/_control/reset"), Method::Post, [context] {
        context->recorder.clear();
        context->overrides.clear();
        context->delivery.reset();
        return QHttpServerResponse(QByteArrayLiteral("ok\n"));
    });
    // /reply and /feed differ only in the member they require, funcId or path. Both go through
    // Override::fromJson.
    ctx.http.route(QStringLiteral("/_control/reply"), Method::Post,
                   [context](const QHttpServerRequest &request) {
                       return addOverride(*context, request, "funcId");
                   });
    ctx.http.route(QStringLiteral("/_control/feed"), Method::Post,
                   [context](const QHttpServerRequest &request) {
                       return addOverride(*context, request, "path");
                   });
}
