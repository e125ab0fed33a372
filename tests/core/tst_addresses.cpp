// The bureau's addresses as built in, without the environment's overrides, and the rule that
// composes them.
#include "service/BureauConfig.h"
#include "service/Constants.h"

#include <QUrl>
#include <QtTest>

class TestAddresses : public QObject
{
    Q_OBJECT
private slots:
    // Each row pairs a composed address with the text expected of it. Where one row checks several
    // addresses, they are joined with '|' so the test can split them again for the URL check.
    void composedAddresses_data()
    {
        QTest::addColumn<QString>("composed");
        QTest::addColumn<QString>("expected");
        // Composed from the built-in host and ports only, so no override changes the rows. The
        // expected texts put that host into fixed patterns.
        const BureauAddresses builtIn = composeBureauAddresses(
            BureauConfig::builtInHost(), BureauConfig::builtInHttpsPort(), BureauConfig::builtInHttpPort());
        const QString host = QStringLiteral(LQ_BUREAU_HOST);
        QTest::newRow("built-in host, shared by all three")
            << QStringList{QUrl(builtIn.serverBaseUrl).host(), QUrl(builtIn.serviceUrl).host(), QUrl(builtIn.appConfigUrl).host()}
                   .join(QLatin1Char('|'))
            << QStringList{host, host, host}.join(QLatin1Char('|'));
        QTest::newRow("built-in service endpoint")
            << builtIn.serviceUrl << QStringLiteral("https://%1:1443/app/service.html").arg(host);
        QTest::newRow("built-in page origin") << builtIn.serverBaseUrl << QStringLiteral("https://%1:1443").arg(host);
        QTest::newRow("built-in page address")
            << builtIn.serverBaseUrl + QStringLiteral("/bsdt/list.html")
            << QStringLiteral("https://%1:1443/bsdt/list.html").arg(host);
        // The expected configuration address carries no port at all, while the https addresses
        // keep 1443 in full.
        QTest::newRow("built-in configuration, port 80 left out")
            << builtIn.appConfigUrl << QStringLiteral("http://%1/static/mobileSoft/app/config/app_config.json").arg(host);

        // With ports 8443 and 8080, neither is dropped: each appears after the host in its own
        // scheme.
        const BureauAddresses other = composeBureauAddresses(QStringLiteral("tax.example"), 8443, 8080);
        QTest::newRow("other ports kept") << other.appConfigUrl + QLatin1Char('|') + other.serviceUrl
                                          << QStringLiteral("http://tax.example:8080/static/mobileSoft/app/config/"
                                                            "app_config.json|https://tax.example:8443/app/service.html");
    }
    void composedAddresses()
    {
        QFETCH(QString, composed);
        QFETCH(QString, expected);
        QCOMPARE(composed, expected);
        // Every part must also parse as a URL in strict mode; the part is printed when it fails.
        for (const QString &address : composed.split(QLatin1Char('|')))
            QVERIFY2(QUrl(address, QUrl::StrictMode).isValid(), qPrintable(address));
    }
};

QTEST_GUILESS_MAIN(TestAddresses)
#include "tst_addresses.moc"
