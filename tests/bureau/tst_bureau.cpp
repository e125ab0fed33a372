// The local stand-in over real HTTPS, as the client reaches it.
#include "common/BureauControl.h"

#include "service/Constants.h"
#include "service/Network.h"
#include "service/PmpMessages.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

namespace {
// What finish reads off a reply before deleting it.
struct Result {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    // 0 when the reply has no HTTP status, as the invalid variant's toInt gives 0.
    int status = 0;
    // Empty when the reply is no longer open.
    QByteArray body;
    QByteArray contentType;
};

// Takes ownership of the reply so it is deleted on return, and waits in a local event loop until
// it finishes; the loop runs only if the reply is not already finished, because finished would not
// be emitted again and the loop would wait forever.
Result finish(QNetworkReply *raw)
{
    std::unique_ptr<QNetworkReply> reply(raw);
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Every field is read before the unique_ptr deletes the reply.
    return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->isOpen() ? reply->readAll() : QByteArray(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()};
}

// Posts a PMP request with the given function id, params and values to the client's own service
// address as an octet stream. When no data moves for timeoutMs, Qt aborts the transfer with
// OperationCanceledError, which the hold and delay tests rely on.
Result post(const QString &funcId, const QString &params, const QString &values,
            int timeoutMs = 10000)
{
    const auto message = PmpRequestMessage::builder()
                             .setFuncId(funcId).setParams(params).setValues(values).build();
    QNetworkRequest request{QUrl(kServiceUrl)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    request.setTransferTimeout(timeoutMs);
    return finish(Network::manager()->post(request, message->data()));
}

// Plain GET with the same 10-second transfer timeout.
Result get(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(10000);
    return finish(Network::manager()->get(request));
}

// Keeps the origin's scheme, host and port and swaps in the path.
QUrl at(const QUrl &origin, const QString &path)
{
    QUrl url = origin;
    url.setPath(path);
    return url;
}

// A body that does not parse gives a default-constructed message, so the checks that follow fail
// on its fields rather than on a missing value.
PmpResponsesMessage decoded(const Result &result)
{
    const auto reply = PmpResponsesMessage::parseFromData(result.body);
    return reply.value_or(PmpResponsesMessage());
}
} // namespace

class TestBureau : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(BureauControl::available()); }
    void init() { QVERIFY(BureauControl::reset()); }

    void serviceRoundTripIsRecorded()
    {
        // The client's own endpoint constant reaches the stand-in, trusted through the test CA.
        QVERIFY(kServiceUrl.startsWith(BureauControl::httpsOrigin().toString()));
        // Semicolon-separated params with non-ASCII values exercise the encoding end to end.
        const Result result = post(QStringLiteral("bureau_ping"), QStringLiteral("a;b"),
                                   QStringLiteral("岚;桥"));
        QCOMPARE(result.error, QNetworkReply::NoError);
        const PmpResponsesMessage reply = decoded(result);
        // A successful call gives return code "00" and an empty return message.
        QCOMPARE(reply.returnCode(), QStringLiteral("00"));
        QCOMPARE(reply.returnMsg(), QStringLiteral(""));
        // The business content is JSON; its PONG is the values with the separator dropped.
        const QJsonObject content = QJsonDocument::fromJson(reply.businessContent().toUtf8()).object();
        QCOMPARE(content.value(QLatin1String("MESSAGEINFO")).toObject().value(QLatin1String("PONG")).toString(),
                 QStringLiteral("岚桥"));

        const auto requests = BureauControl::requests();
        QCOMPARE(requests.size(), 1);
        QVERIFY(requests[0].decoded);
        QCOMPARE(requests[0].funcId, QStringLiteral("bureau_ping"));
        QCOMPARE(requests[0].params, QStringLiteral("a;b"));
        QCOMPARE(requests[0].values, QStringLiteral("岚;桥"));
    }

    void unknownFunctionAndUndecodableBody()
    {
        // An unknown function id gives return code "99" with business content present but empty.
        const PmpResponsesMessage reply = decoded(post(QStringLiteral("no_such_function"), {}, {}));
        QCOMPARE(reply.returnCode(), QStringLiteral("99"));
        QVERIFY(reply.hasBusinessContent());
        QCOMPARE(reply.businessContent(), QStringLiteral(""));

        QNetworkRequest request{QUrl(kServiceUrl)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        // A body that is not a PMP message still gets an HTTP success, and the reply decodes to
        // "99".
        const Result garbage = finish(Network::manager()->post(request, QByteArrayLiteral("\xff\x01")));
        QCOMPARE(garbage.error, QNetworkReply::NoError);
        QCOMPARE(decoded(garbage).returnCode(), QStringLiteral("99"));
        // Both requests are recorded; the undecodable one is marked so and keeps its raw bytes.
        const auto requests = BureauControl::requests();
        QCOMPARE(requests.size(), 2);
        QVERIFY(!requests[1].decoded);
        QCOMPARE(requests[1].body, QByteArrayLiteral("\xff\x01"));
    }

    void overridesNextOrEveryReply()
    {
        // A count of 1 applies the variant to the next reply only, so the call after it gets the
        // normal PONG again.
        QVERIFY(BureauControl::setReplyVariant(QStringLiteral("bureau_ping"), QStringLiteral("alt"), 1));
        QVERIFY(decoded(post(QStringLiteral("bureau_ping"), {}, {})).businessContent().contains(QStringLiteral("备用")));
        QVERIFY(decoded(post(QStringLiteral("bureau_ping"), {}, {})).businessContent().contains(QStringLiteral("PONG")));

        // A wildcard applies to function ids without an override of their own.
        QVERIFY(BureauControl::setReplyReturnCode(QStringLiteral("*"), QStringLiteral("01"), QStringLiteral("系统忙")));
        // Set without a count; the two-round loop below shows it lasting beyond one reply.
        QVERIFY(BureauControl::setReplyBusinessContent(QStringLiteral("bureau_ping"), QStringLiteral("not json")));
        // Two rounds show that both overrides persist, and that the function's own override takes
        // precedence over the wildcard.
        for (int i = 0; i < 2; ++i) {
            const PmpResponsesMessage other = decoded(post(QStringLiteral("zrr_login"), {}, {}));
            QCOMPARE(other.returnCode(), QStringLiteral("01"));
            QCOMPARE(other.returnMsg(), QStringLiteral("系统忙"));
            const PmpResponsesMessage own = decoded(post(QStringLiteral("bureau_ping"), {}, {}));
            QCOMPARE(own.returnCode(), QStringLiteral("00"));
            QCOMPARE(own.businessContent(), QStringLiteral("not json"));
        }
        // Reset clears every override.
        QVERIFY(BureauControl::reset());
        QCOMPARE(decoded(post(QStringLiteral("bureau_ping"), {}, {})).returnCode(), QStringLiteral("00"));
    }

    void rawBodiesAndStatuses()
    {
        // The raw bytes replace the encoded reply once and reach the client unchanged.
        QVERIFY(BureauControl::setReplyRaw(QStringLiteral("bureau_ping"), QByteArrayLiteral("\x0a\x02zz"), 1));
        const Result raw = post(QStringLiteral("bureau_ping"), {}, {});
        QCOMPARE(raw.error, QNetworkReply::NoError);
        QCOMPARE(raw.body, QByteArrayLiteral("\x0a\x02zz"));
        QVERIFY(!PmpResponsesMessage::parseFromData(raw.body));

        // Qt reports status 500 as InternalServerError but still exposes the body.
        QVERIFY(BureauControl::setReplyStatus(QStringLiteral("bureau_ping"), 500, "boom", 1));
        const Result failed = post(QStringLiteral("bureau_ping"), {}, {});
        QCOMPARE(failed.status, 500);
        QCOMPARE(failed.error, QNetworkReply::InternalServerError);
        QCOMPARE(failed.body, QByteArrayLiteral("boom"));
    }

    void cutOffReplyClosesMidBody()
    {
        QVERIFY(BureauControl::setReplyCutAfter(QStringLiteral("bureau_ping"), 4, 1));
        const Result cut = post(QStringLiteral("bureau_ping"), {}, {});
        QVERIFY(cut.error != QNetworkReply::NoError);
        // At most the 4 bytes sent before the cut reach the client.
        QVERIFY(cut.body.size() <= 4);
        // The connection that was cut does not spoil the next request.
        QCOMPARE(post(QStringLiteral("bureau_ping"), {}, {}).error, QNetworkReply::NoError);
    }

    void heldReplyNeverArrivesUntilReset()
    {
        QVERIFY(BureauControl::setReplyHold(QStringLiteral("bureau_ping")));
        // The 500 ms transfer timeout aborts the wait with OperationCanceledError.
        const Result held = post(QStringLiteral("bureau_ping"), {}, {}, 500);
        QCOMPARE(held.error, QNetworkReply::OperationCanceledError);
        // The held request was still recorded.
        QCOMPARE(BureauControl::requests().size(), 1);

        QNetworkRequest request{QUrl(kServiceUrl)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
        std::unique_ptr<QNetworkReply> pending(Network::manager()->post(
            request, PmpRequestMessage::builder().setFuncId(QStringLiteral("bureau_ping"))
                         .setParams({}).setValues({}).build()->data()));
        QTRY_COMPARE(BureauControl::requests().size(), 2);
        QVERIFY(!pending->isFinished());
        QVERIFY(BureauControl::reset());   // closes the held connection
        // The client sees the connection close (and may send the request again).
        QTRY_VERIFY(pending->isFinished());
    }

    void delayedReplyArrivesLater()
    {
        // Delays the next reply by 300 ms.
        QVERIFY(BureauControl::setReplyDelay(QStringLiteral("bureau_ping"), 300, 1));
        QElapsedTimer clock;
        clock.start();
        const Result late = post(QStringLiteral("bureau_ping"), {}, {});
        QVERIFY(clock.elapsed() >= 300);
        QCOMPARE(decoded(late).returnCode(), QStringLiteral("00"));

        // A 2000 ms delay against a 300 ms transfer timeout gives OperationCanceledError.
        QVERIFY(BureauControl::setReplyDelay(QStringLiteral("bureau_ping"), 2000, 1));
        QCOMPARE(post(QStringLiteral("bureau_ping"), {}, {}, 300).error, QNetworkReply::OperationCanceledError);
    }

    void feedsPointBackAtTheStandIn()
    {
        const Result config = get(QUrl(kAppConfigUrl));
        QCOMPARE(config.error, QNetworkReply::NoError);
        QVERIFY(config.contentType.startsWith("application/json"));
        const QJsonObject urls = QJsonDocument::fromJson(config.body).object()
                                     .value(QLatin1String("serviceUrls")).toObject();
        const QString notices = urls.value(QLatin1String("notificationUrl")).toString();
        const QString offices = urls.value(QLatin1String("bdMapConfigUrl")).toString();
        // The trailing slash makes the prefix test exact on the port; without it, an origin on
        // port 80 would also match an address on port 8080.
        QVERIFY2(notices.startsWith(BureauControl::httpOrigin().toString() + QLatin1Char('/')), qPrintable(notices));
        QVERIFY(offices.startsWith(BureauControl::httpOrigin().toString() + QLatin1Char('/')));
        QVERIFY(QJsonDocument::fromJson(get(QUrl(notices)).body).object().value(QLatin1String("messages")).isArray());
        QVERIFY(QJsonDocument::fromJson(get(QUrl(offices)).body).object().value(QLatin1String("taxlocation")).isArray());
        const QJsonObject update = QJsonDocument::fromJson(
            get(at(BureauControl::httpOrigin(), QStringLiteral("/static/mobileSoft/updateversionios.json"))).body).object();
        QVERIFY(update.contains(QLatin1String("VER")));
        QVERIFY(update.contains(QLatin1String("DOWNLOAD_URL")));
        QVERIFY(update.contains(QLatin1String("FORCE")));
        // This slot made four GETs, config, notices, offices and the update file, and the first
        // hit is the config path.
        QCOMPARE(BureauControl::hits().size(), 4);
        QCOMPARE(BureauControl::hits().first().path, QStringLiteral("/static/mobileSoft/app/config/app_config.json"));
    }

    // Three bad feeds: a 404, a non-JSON body and JSON with the wrong types.
    void feedOverrides_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not found") << 404 << QByteArray("gone");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>");
        QTest::newRow("wrong types") << 200 << QByteArray(R"({"serviceUrls":[1,2]})");
    }
    void feedOverrides()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // The override applies to the next fetch only.
        QVERIFY(BureauControl::setFeed(QStringLiteral("/static/mobileSoft/app/config/app_config.json"), status, body, 1));
        // The first fetch gets the overriding status and body verbatim.
        const Result first = get(QUrl(kAppConfigUrl));
        QCOMPARE(first.status, status);
        QCOMPARE(first.body, body);
        // The second fetch gets the normal config again.
        QVERIFY(get(QUrl(kAppConfigUrl)).body.contains("serviceUrls"));
    }

    void pagesOverHttps()
    {
        // The index page is served over HTTPS as HTML.
        const Result index = get(at(BureauControl::httpsOrigin(), QStringLiteral("/")));
        QCOMPARE(index.error, QNetworkReply::NoError);
        QVERIFY(index.contentType.startsWith("text/html"));
        QVERIFY(QString::fromUtf8(index.body).contains(QStringLiteral("岚桥地税")));
        QCOMPARE(get(at(BureauControl::httpsOrigin(), QStringLiteral("/no/such/page.html"))).status, 404);
        // Nothing outside the pages folder is served.
        QCOMPARE(get(at(BureauControl::httpsOrigin(), QStringLiteral("/%2E%2E/service/bureau_ping.json"))).status, 404);
    }
};

// Runs the tests with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestBureau)
#include "tst_bureau.moc"
