/*
 * Drives ServiceConnection against the BureauControl server, which is reset before each test. The
 * server is scripted per funcId to answer with set statuses, bodies, cuts or holds, and it records
 * the requests it receives. runToEnd starts one call, records the order of the connection's
 * signals and the data seen, and waits up to 15 seconds for the call to stop running. The tests
 * then compare that record, the connection's own accessors and the server's log.
 */
#include "common/BureauControl.h"
#include "service/PmpMessages.h"
#include "service/ServiceConnection.h"

#include <QSignalSpy>
#include <QtTest>

namespace {
// Uses buildPartial, which returns the message itself, where build returns a result that has to be
// checked and dereferenced.
PmpRequestMessage request(const QString &funcId, const QString &params = QStringLiteral("a;b"),
                          const QString &values = QStringLiteral("1;2"))
{
    return PmpRequestMessage::builder().setFuncId(funcId).setParams(params).setValues(values).buildPartial();
}

QByteArray encodedReply(const QString &code, const QString &msg, const QString &content)
{
    return PmpResponsesMessage::builder().setReturnCode(code).setReturnMsg(msg).setBusinessContent(content)
        .buildPartial().data();
}

// Runs one call to its end; the signal names in the order they came.
struct Run {
    QStringList signalOrder;
    QByteArray dataSeen;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

Run runToEnd(ServiceConnection &connection, const PmpRequestMessage &message)
{
    Run run;
    // The lambdas capture the local run by reference. Tying them to this context object
    // disconnects them when the function returns, so a later signal from the same connection
    // cannot write to a dead Run.
    QObject context;
    QObject::connect(&connection, &ServiceConnection::responseReceived, &context,
                     [&run] { run.signalOrder << QStringLiteral("response"); });
    QObject::connect(&connection, &ServiceConnection::dataReceived, &context, [&run](const QByteArray &chunk) {
        // Consecutive dataReceived signals are folded into a single "data" entry, so the order
        // reads the same however the body is split into chunks.
        if (run.signalOrder.isEmpty() || run.signalOrder.constLast() != QStringLiteral("data"))
            run.signalOrder << QStringLiteral("data");
        run.dataSeen += chunk;
    });
    QObject::connect(&connection, &ServiceConnection::finished, &context,
                     [&run] { run.signalOrder << QStringLiteral("finished"); });
    QObject::connect(&connection, &ServiceConnection::failed, &context,
                     [&run](QNetworkReply::NetworkError error) {
                         run.signalOrder << QStringLiteral("failed");
                         run.error = error;
                     });
    connection.start(message);
    // QTRY_VERIFY_WITH_TIMEOUT leaves the enclosing function with a plain return on failure, which
    // would not compile in a function returning Run, so it runs inside a void lambda. On timeout
    // the failure is logged and the partial run still comes back.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(!connection.isRunning(), 15000); }();
    return run;
}
} // namespace

class TestConnection : public QObject
{
    Q_OBJECT
private slots:
    // Every test needs the control server; without it, the whole test case stops here.
    void initTestCase() { QVERIFY(BureauControl::available()); }
    void init() { QVERIFY(BureauControl::reset()); }

    void postsTheEncodedRequestAndDecodesTheReply()
    {
        ServiceConnection connection;
        const PmpRequestMessage sent = request(QStringLiteral("bureau_ping"), QStringLiteral("servId;xm"),
                                               QStringLiteral("bureau_ping;张三"));
        const Run run = runToEnd(connection, sent);
        // A successful call gives response, then data, then finished. The server's log holds
        // exactly this one request, byte for byte as encoded.
        QCOMPARE(run.signalOrder, QStringList({QStringLiteral("response"), QStringLiteral("data"),
                                               QStringLiteral("finished")}));
        QCOMPARE(connection.httpStatus(), 200);
        QCOMPARE(run.dataSeen, connection.receivedData());
        QCOMPARE(connection.sentBody(), sent.data());
        QVERIFY(connection.request());
        QCOMPARE(*connection.request(), sent);
        QVERIFY(connection.response());
        QCOMPARE(connection.response()->returnCode(), QStringLiteral("00"));
        QVERIFY(connection.response()->businessContent().contains(QStringLiteral("PONG")));

        const QList<BureauControl::ServiceRequest> received = BureauControl::requests();
        QCOMPARE(received.size(), 1);
        QVERIFY(received.at(0).decoded);
        QCOMPARE(received.at(0).body, sent.data());
        QCOMPARE(received.at(0).values, QStringLiteral("bureau_ping;张三"));
    }

    // An HTTP error status still ends in finished with its body delivered; response() is set only
    // when that body decodes as a reply.
    void httpErrorStatusDeliversItsBody_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("decodes");
        const QByteArray reply = encodedReply(QStringLiteral("00"), QStringLiteral("m"), QStringLiteral("{}"));
        QTest::newRow("500 with a reply") << 500 << reply << true;
        QTest::newRow("404 with a reply") << 404 << reply << true;
        QTest::newRow("503 with a page") << 503 << QByteArray("<html>busy</html>") << false;
        QTest::newRow("400 empty") << 400 << QByteArray() << false;
        // Statuses that Qt reports in its proxy, protocol and unknown-server ranges.
        QTest::newRow("407 with a reply") << 407 << reply << true;
        QTest::newRow("418 with a reply") << 418 << reply << true;
        QTest::newRow("599 with a reply") << 599 << reply << true;
    }

    void httpErrorStatusDeliversItsBody()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, decodes);
        QVERIFY(BureauControl::setReplyStatus(QStringLiteral("bureau_ping"), status, body));
        ServiceConnection connection;
        const Run run = runToEnd(connection, request(QStringLiteral("bureau_ping")));
        QCOMPARE(run.signalOrder.constLast(), QStringLiteral("finished"));
        QCOMPARE(connection.httpStatus(), status);
        QCOMPARE(connection.receivedData(), body);
        QCOMPARE(bool(connection.response()), decodes);
        QVERIFY(connection.request());
    }

    void brokenConnectionsFail_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("cutAfter");
        QTest::newRow("cut after some bytes") << 200 << qint64(7);
        QTest::newRow("cut before the body") << 200 << qint64(0);
        // An error status does not make a cut body whole.
        QTest::newRow("error status, cut after some bytes") << 500 << qint64(7);
    }

    void brokenConnectionsFail()
    {
        QFETCH(int, status);
        QFETCH(qint64, cutAfter);
        // times = 1 limits the cut to the next reply, which the second connection below relies on
        // to get a whole one.
        BureauControl::Reply cut;
        cut.times = 1;
        cut.status = status;
        cut.cutAfter = cutAfter;
        QVERIFY(BureauControl::setReply(QStringLiteral("bureau_ping"), cut));
        ServiceConnection connection;
        const Run run = runToEnd(connection, request(QStringLiteral("bureau_ping")));
        // A cut body ends in failed with a real error code, and never in finished, whatever the
        // status.
        QCOMPARE(run.signalOrder.constLast(), QStringLiteral("failed"));
        QVERIFY(!run.signalOrder.contains(QStringLiteral("finished")));
        QVERIFY(run.error != QNetworkReply::NoError);

        // The next call on a new connection is whole again.
        ServiceConnection next;
        const Run again = runToEnd(next, request(QStringLiteral("bureau_ping")));
        QCOMPARE(again.signalOrder.constLast(), QStringLiteral("finished"));
        QVERIFY(next.response());
    }

    void silentServerTimesOut()
    {
        QVERIFY(BureauControl::setReplyHold(QStringLiteral("bureau_ping"), 1));
        ServiceConnection connection;
        QSignalSpy failed(&connection, &ServiceConnection::failed);
        // The server holds its reply, so the call can end only from the connection's side. start
        // is given an explicit service address and a third argument of 1, and the call must fail
        // within ten seconds and stop running.
        connection.start(request(QStringLiteral("bureau_ping")), QUrl(BureauControl::httpsOrigin().toString()
                                                                        + QStringLiteral("/app/service.html")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        QVERIFY(!connection.isRunning());
    }

    void deletingARunningConnectionIsSilent()
    {
        QVERIFY(BureauControl::setReplyHold(QStringLiteral("bureau_ping"), 1));
        auto *connection = new ServiceConnection;
        bool signalled = false;
        QObject context;
        connect(connection, &ServiceConnection::failed, &context, [&signalled] { signalled = true; });
        connect(connection, &ServiceConnection::finished, &context, [&signalled] { signalled = true; });
        connection->start(request(QStringLiteral("bureau_ping")));
        // Waiting until the server has the request makes sure the call is in flight when the
        // connection is deleted. The 100 ms wait gives any queued signal the chance to arrive.
        QTRY_COMPARE(BureauControl::requests().size(), 1);
        delete connection;
        QTest::qWait(100);
        QVERIFY(!signalled);
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
