// POST /app/service.html: decodes the request message, records it and answers from
// fixtures/service/<funcId>.json (or <funcId>.<variant>.json).
#include "BureauModule.h"
#include "Delivery.h"
#include "Fixtures.h"
#include "Log.h"
#include "Overrides.h"
#include "Recorder.h"

#include "service/PmpMessages.h"

#include <QHttpServer>

LQ_BUREAU_MODULE(ServiceEndpoint)
{
    // The handler keeps a pointer to the context, so the context must outlive the HTTPS server's
    // routes.
    BureauContext *context = &ctx;
    ctx.https.route(QStringLiteral("/app/service.html"), QHttpServerRequest::Method::Post,
        [context](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
            const QByteArray body = request.body();
            // An undecodable body is still recorded, with decoded false and an empty funcId.
            const auto message = PmpRequestMessage::parseFromData(body);
            Recorder::ServiceRequest record;
            record.body = body;
            if (message) {
                record.decoded = true;
                record.funcId = message->funcId();
                record.params = message->params();
                record.values = message->values();
            }
            context->recorder.recordServiceRequest(record);

            // One use of an override is consumed for every request, even an undecodable one; that
            // request looks up the empty key and then "*".
            const std::optional<Override> override =
                context->overrides.take(record.funcId, true);
            // For example funcId "A" with variant "v" gives "A.v.json", and without a variant it
            // gives "A.json".
            QString fileName = record.funcId;
            if (override && override->variant)
                fileName += QLatin1Char('.') + *override->variant;
            fileName += QStringLiteral(".json");
            // A fixture is read only for a decoded message that has a function id; otherwise there
            // is no fixture.
            const std::optional<QByteArray> fixture = message && !record.funcId.isEmpty()
                ? fixtures::read(context->fixturesDir + QStringLiteral("/service"), fileName)
                : std::nullopt;

            // Without a fixture the reply carries "99" and empty content.
            QString returnCode = fixture ? QStringLiteral("00") : QStringLiteral("99");
            QString returnMsg;
            QString content = fixture
                ? QString::fromUtf8(fixtures::withOrigins(*fixture, context->httpOrigin,
                                                          context->httpsOrigin))
                : QString();
            // Each override member replaces only its own part. A businessContent override works
            // even when there is no fixture, but the code stays "99" unless returnCode is also
            // set.
            if (override) {
                returnCode = override->returnCode.value_or(returnCode);
                returnMsg = override->returnMsg.value_or(returnMsg);
                content = override->businessContent.value_or(content);
            }
            const auto reply = PmpResponsesMessage::builder()
                                   .setReturnCode(returnCode)
                                   .setReturnMsg(returnMsg)
                                   .setBusinessContent(content)
                                   .buildPartial();
            Answer answer;
            answer.body = reply.data();
            // Delivery may change the status and body for the override, so the log below reads the
            // status after this step.
            answer = Delivery::applied(answer, override);
            // The function id only: values may hold passwords or codes.
            bureauLog(QStringLiteral("https POST /app/service.html funcId=%1 returnCode=%2 -> %3")
                          .arg(message ? record.funcId : QStringLiteral("(undecodable)"), returnCode)
                          .arg(answer.status));
            // The responder moves into delivery together with the override, which carries hold,
            // delayMs and cutAfter.
            context->delivery.send(std::move(responder), answer, override);
        });
}
