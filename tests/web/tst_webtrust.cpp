#include "common/BureauControl.h"
#include "common/PlatformTestMain.h"
#include "platform/ui/Application.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QtTest>

// Run against a stand-in that serves a certificate the test authority did not sign for
// this host (self-signed, or for another host): the page must not load even though an
// extra authority is configured.
class TestWebTrust : public QObject
{
    Q_OBJECT
private slots:
    void foreignCertificateIsRefused()
    {
        struct Delegate : platform::WebViewDelegate {
            QStringList events;
            void webViewDidStartLoad(platform::WebView *) override { events << QStringLiteral("start"); }
            void webViewDidFinishLoad(platform::WebView *) override { events << QStringLiteral("finish"); }
            void didFailLoadWithError(platform::WebView *, const QString &) override { events << QStringLiteral("fail"); }
        } delegate;
        platform::WebProfile::setTrustedCaFile(BureauControl::certsDir() + QStringLiteral("/ca.pem"));
        platform::WebView view;
        view.setDelegate(&delegate);
        platform::UrlRequest request;
        request.url = QUrl(BureauControl::httpsOrigin().toString() + QStringLiteral("/index.html"));
        request.timeoutInterval = 10;
        view.loadRequest(request);
        QTRY_COMPARE_WITH_TIMEOUT(delegate.events, QStringList({QStringLiteral("start"), QStringLiteral("fail")}), 10000);
        QVERIFY(BureauControl::hits().isEmpty());
    }
};

LQ_PLATFORM_TEST_MAIN(TestWebTrust)

#include "tst_webtrust.moc"
