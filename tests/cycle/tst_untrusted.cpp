#include "common/BureauControl.h"
#include "service/PmpMessages.h"
#include "service/ServiceConnection.h"

#include <QSignalSpy>
#include <QtTest>

// The stand-in serves a certificate that no trusted authority signed.
class TestUntrusted : public QObject
{
    Q_OBJECT
private slots:
    void untrustedCertificateIsAFailure()
    {
        QVERIFY(BureauControl::available());
        ServiceConnection connection;
        QSignalSpy failed(&connection, &ServiceConnection::failed);
        QSignalSpy finished(&connection, &ServiceConnection::finished);
        connection.start(PmpRequestMessage::builder().setFuncId(QStringLiteral("bureau_ping"))
                             .setParams(QString()).setValues(QString()).buildPartial());
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 15000);
        QCOMPARE(finished.size(), 0);
        QCOMPARE(failed.at(0).at(0).value<QNetworkReply::NetworkError>(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(BureauControl::requests().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUntrusted)
#include "tst_untrusted.moc"
