// The stand-in serving a certificate the client must refuse (wrong host or untrusted).
#include "common/BureauControl.h"

#include "service/Constants.h"
#include "service/Network.h"
#include "service/PmpMessages.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

class TestCertFaults : public QObject
{
    Q_OBJECT
private slots:
    void serviceRequestFailsTheHandshake()
    {
        QVERIFY(BureauControl::available());
        QVERIFY(BureauControl::reset());
        QNetworkRequest request{QUrl(kServiceUrl)};
        request.setTransferTimeout(10000);
        std::unique_ptr<QNetworkReply> reply(Network::manager()->post(
            request, PmpRequestMessage::builder().setFuncId(QStringLiteral("bureau_ping"))
                         .setParams({}).setValues({}).build()->data()));
        // The timeout matches the request's transfer timeout.
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(reply->readAll().isEmpty());
        // The refused request never reached the endpoint.
        QVERIFY(BureauControl::requests().isEmpty());
    }
};

// Runs without a GUI.
QTEST_GUILESS_MAIN(TestCertFaults)
#include "tst_certfaults.moc"
