/*
 * Installs a missing-route handler on each listener. The handler records the hit, takes any path
 * override, and builds an answer from a fixture file or a 404. It then lets the override replace
 * fields, logs one line, and passes the answer to Delivery with the override's fault modes. HTTP
 * reads from the feeds subdirectory and HTTPS from pages.
 */
#include "FixtureFiles.h"

#include "BureauModule.h"
#include "Delivery.h"
#include "Fixtures.h"
#include "Log.h"
#include "Overrides.h"
#include "Recorder.h"

#include <QHttpServer>

namespace {
// Only names the methods that the log and the recorder tell apart; every other method reads OTHER.
QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    default: return QStringLiteral("OTHER");
    }
}

void serveFrom(BureauContext &context, QHttpServer &server, const QString &listener,
               const QString &subdir)
{
    BureauContext *ctx = &context;
    server.setMissingHandler([ctx, listener, subdir](const QHttpServerRequest &request,
                                                     QHttpServerResponder &&responder) {
        const QString path = request.url().path();
        ctx->recorder.recordHit({listener, methodName(request.method()), path, request.url().query(),
                                 QString::fromUtf8(request.value(QByteArrayLiteral("User-Agent")))});
        // The override is taken before the method or the file is checked. So it applies to any
        // method, and it can replace the status and body of a 404.
        const std::optional<Override> override = ctx->overrides.take(path, false);
        Answer answer;
        const bool readable = request.method() == QHttpServerRequest::Method::Get
            || request.method() == QHttpServerRequest::Method::Head;
        // Only GET and HEAD read fixtures; other methods fall through to the 404 answer.
        const auto file = readable
            ? fixtures::read(ctx->fixturesDir + QLatin1Char('/') + subdir, path)
            : std::nullopt;
        if (file) {
            // A trailing slash means read() served the directory's index.html, so the type is
            // judged by that name.
            answer.contentType = fixtures::contentTypeFor(path.endsWith(QLatin1Char('/'))
                                                              ? QStringLiteral("index.html")
                                                              : path);
            // Only text-like types get origin placeholders substituted; images and other binaries
            // are sent byte for byte.
            const bool text = answer.contentType.startsWith("text/")
                || answer.contentType.startsWith("application/json")
                || answer.contentType.startsWith("application/javascript");
            answer.body = text ? fixtures::withOrigins(*file, ctx->httpOrigin, ctx->httpsOrigin)
                               : *file;
        } else {
            answer.status = 404;
            answer.contentType = "text/plain; charset=utf-8";
            answer.body = "not found\n";
        }
        answer = Delivery::applied(answer, override);
        bureauLog(QStringLiteral("%1 %2 %3 -> %4").arg(listener, methodName(request.method()), path)
                      .arg(answer.status));
        ctx->delivery.send(std::move(responder), answer, override);
    });
}
} // namespace

void serveFixtureFiles(BureauContext &context)
{
    serveFrom(context, context.http, QStringLiteral("http"), QStringLiteral("feeds"));
    serveFrom(context, context.https, QStringLiteral("https"), QStringLiteral("pages"));
}
