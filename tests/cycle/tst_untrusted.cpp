#include "common/BureauControl.h"
#include "common/PlatformTestMain.h"
#include "service/PmpMessages.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/Application.h"
#include "service/ServiceConnection.h"
#include "base/TavoViewController.h"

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

    void screenShowsTheConnectionTip()
    {
        auto screen = std::make_shared<TavoViewController>();
        screen->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(screen->HUD()->labelText(), QStringLiteral("网络请求出错！"), 15000);
        QCOMPARE(screen->HUD()->mode(), platform::ProgressHUD::Mode::Text);
    }
};

LQ_PLATFORM_TEST_MAIN(TestUntrusted)
#include "tst_untrusted.moc"
