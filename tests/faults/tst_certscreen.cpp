// The stand-in serving a certificate the client must refuse (for another host, or from an
// untrusted authority): a query fails as a connection failure and nothing is handed over.
#include "InvoiceDriver.h"
#include "common/BureauControl.h"
#include "common/PlatformTestMain.h"
#include "platform/ui/Application.h"

#include <QtTest>

class TestCertScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(BureauControl::available(), "run under run-with-bureau"); }

    void queryEndsInTheNetworkTip()
    {
        QVERIFY(BureauControl::reset());
        InvoiceDriver invoice;
        invoice.query();
        QTRY_COMPARE_WITH_TIMEOUT(invoice.tip(), QStringLiteral("网络请求出错！"), 15000);
        QCOMPARE(invoice.lines(), QStringList());
        QVERIFY(invoice.inQueryState());
        QCOMPARE(invoice.fieldText(1000), QStringLiteral("144031400110"));
        // The refused connection never reached the endpoint.
        QVERIFY(BureauControl::requests().isEmpty());
    }
};

LQ_PLATFORM_TEST_MAIN(TestCertScreen)

#include "tst_certscreen.moc"
