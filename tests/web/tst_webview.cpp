#include "common/BureauControl.h"
#include "common/LogCapture.h"
#include "common/PageScript.h"
#include "common/PlatformTestMain.h"
#include "platform/ui/Application.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserDefaults.h"
#include "platform/web/CertificateTrust.h"
#include "platform/web/WebProfile.h"
#include "platform/web/WebView.h"

#include <QTemporaryDir>
#include <QtTest>

using pagescript::evaluate;

namespace {
// Records what a web view asks and tells; refuses addresses with the given prefixes.
struct RecordingDelegate : platform::WebViewDelegate {
    // Every address passed to shouldStartLoadWithRequest, in order, refused ones included; the
    // page's own load is entry 0, so tests index later asks from 1.
    QStringList asked;
    // The lifecycle reports in arrival order; tests compare the whole list, so any extra or
    // repeated report makes them fail.
    QStringList events;
    // Plain string prefixes matched against the fully encoded address; a test may add one mid-way
    // and it applies from the next ask.
    QStringList refusedPrefixes;

    // Records the address before deciding, so a refused navigation still shows up in asked; with
    // no prefixes every request is allowed.
    bool shouldStartLoadWithRequest(platform::WebView *, const platform::UrlRequest &request,
                                    platform::WebViewNavigationType) override
    {
        // FullyEncoded keeps escapes such as %E4%BD%A0 as written, so the recorded text compares
        // equal to the data rows.
        const QString text = request.url.toString(QUrl::FullyEncoded);
        asked << text;
        for (const QString &prefix : std::as_const(refusedPrefixes))
            if (text.startsWith(prefix))
                return false;
        return true;
    }
    void webViewDidStartLoad(platform::WebView *) override { events << QStringLiteral("start"); }
    void webViewDidFinishLoad(platform::WebView *) override { events << QStringLiteral("finish"); }
    void didFailLoadWithError(platform::WebView *, const QString &) override { events << QStringLiteral("fail"); }
};

// A page of the stand-in with this body, at a path of its own, over plain HTTP.
QUrl standInPage(const QString &body)
{
    // The counter lives for the whole process and is never reset, so the first call serves
    // /test/page-1.html, the second /test/page-2.html, and no test gets another test's body from
    // an earlier path.
    static int served = 0;
    const QString path = QStringLiteral("/test/page-%1.html").arg(++served);
    BureauControl::Reply reply;
    reply.status = 200;
    reply.contentType = QByteArrayLiteral("text/html; charset=utf-8");
    reply.raw = (QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>")).toUtf8();
    // A refusal only logs a warning; the address is returned anyway.
    if (!BureauControl::setFeed(path, reply))
        qWarning("the stand-in did not take the page");
    // Plain HTTP origin, so these pages need no certificate setup.
    return QUrl(BureauControl::httpOrigin().toString() + path);
}

// Every test request bypasses the local cache and carries a time-out of 10 in the request's own
// unit.
platform::UrlRequest requestFor(const QUrl &url)
{
    platform::UrlRequest request;
    request.url = url;
    request.cachePolicy = platform::UrlRequest::CachePolicy::ReloadIgnoringLocalCacheData;
    request.timeoutInterval = 10;
    return request;
}

} // namespace

class TestWebView : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function; resetting defaults drops a UserAgent registered by an
    // earlier test, and the handler returns true so the opener treats each address as handled.
    void init()
    {
        platform::UserDefaults::standard().resetForTesting();
        m_opened.clear();
        platform::UrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }
    // Removes the recording handler, whose lambda captures this, once the test ends.
    void cleanup() { platform::UrlOpener::setHandler({}); }

    // Two refused forms: the app's own scheme, and an http address with an empty first path
    // segment and percent-escaped text; the asked column is what the delegate must see.
    void refusedNavigationsNeitherLoadNorReport_data()
    {
        QTest::addColumn<QString>("href");
        QTest::addColumn<QString>("asked");
        QTest::newRow("own scheme") << QStringLiteral("bsdt://a7") << QStringLiteral("bsdt://a7");
        QTest::newRow("http bridge") << QStringLiteral("http://app//toast:%E4%BD%A0;x")
                                     << QStringLiteral("http://app//toast:%E4%BD%A0;x");
    }
    // The load is ask 0, the click ask 1 and the script assignment ask 2, and both later asks must
    // match the row; a refused navigation must report neither start nor fail, leave the URL and
    // DOM on the original page and open nothing.
    void refusedNavigationsNeitherLoadNorReport()
    {
        QFETCH(QString, href);
        QFETCH(QString, asked);
        platform::WebView view;
        RecordingDelegate delegate;
        delegate.refusedPrefixes << QStringLiteral("bsdt:") << QStringLiteral("http://app//");
        view.setDelegate(&delegate);
        const QUrl page = standInPage(QStringLiteral("<a id='go' href='%1'>go</a>").arg(href));
        view.loadRequest(requestFor(page));
        QTRY_COMPARE(delegate.events, QStringList({QStringLiteral("start"), QStringLiteral("finish")}));

        // A click and a script assignment both reach the delegate.
        evaluate(view, QStringLiteral("document.getElementById('go').click()"));
        // Waiting for the click's ask before the script assignment keeps the two asks from
        // interleaving in asked.
        QTRY_COMPARE(delegate.asked.size(), 2);
        evaluate(view, QStringLiteral("location.href = document.getElementById('go').href"));
        QTRY_COMPARE(delegate.asked.size(), 3);
        QCOMPARE(delegate.asked.at(1), asked);
        QCOMPARE(delegate.asked.at(2), asked);
        // The fixed wait lets any late start or fail report arrive before events are counted.
        QTest::qWait(300);
        QCOMPARE(delegate.events.size(), 2);
        QCOMPARE(view.url(), page);
        QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('go').textContent")).toString(),
                 QStringLiteral("go"));
        QVERIFY(m_opened.isEmpty());
    }

    // Covers three routes for a tel: address: clicked on a page with a delegate, loaded straight
    // into a view without one, and refused by the delegate.
    void telAddressesGoToTheUrlOpener()
    {
        // From a page, once the delegate lets it through.
        platform::WebView view;
        RecordingDelegate delegate;
        view.setDelegate(&delegate);
        const QUrl page = standInPage(QStringLiteral("<a id='call' href='tel:12366'>call</a>"));
        view.loadRequest(requestFor(page));
        QTRY_VERIFY(delegate.events.contains(QStringLiteral("finish")));
        evaluate(view, QStringLiteral("document.getElementById('call').click()"));
        QTRY_COMPARE(m_opened, QStringList({QStringLiteral("tel:12366")}));
        // The address went through the delegate before being handed to the opener, and the page
        // stayed where it was.
        QCOMPARE(delegate.asked.last(), QStringLiteral("tel:12366"));
        QCOMPARE(view.url(), page);

        // Loaded straight into a view without a delegate: handed out, nothing loads.
        platform::WebView caller;
        // Checked without QTRY right after loadRequest, so the hand-off to the opener must happen
        // inside the call itself.
        caller.loadRequest(requestFor(QUrl(QStringLiteral("tel:12345"))));
        QCOMPARE(m_opened.last(), QStringLiteral("tel:12345"));
        QVERIFY(!caller.isLoading());
        // A view that never loaded anything may report either an empty URL or about:blank.
        QVERIFY(caller.url().isEmpty() || caller.url() == QUrl(QStringLiteral("about:blank")));

        // A refused one goes nowhere.
        delegate.refusedPrefixes << QStringLiteral("tel:");
        evaluate(view, QStringLiteral("document.getElementById('call').click()"));
        QTRY_COMPARE(delegate.asked.last(), QStringLiteral("tel:12366"));
        QTest::qWait(200);
        // The two entries are the earlier tel:12366 and tel:12345, so the refused click opened
        // nothing new.
        QCOMPARE(m_opened.size(), 2);
    }

    // Whoever asks, with a delegate or without: a local file is not loaded on request.
    void localFilesAreRefusedOnRequest()
    {
        // A real file on disk, so the refusal comes from the file scheme and not from a missing
        // page.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(QStringLiteral("page.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<p>local</p>");
        file.close();
        LogCapture log;
        platform::WebView view;
        view.loadRequest(requestFor(QUrl::fromLocalFile(file.fileName())));
        // With no delegate set, the refusal is visible only as a log line, captured here through
        // LogCapture.
        QTRY_VERIFY(log.contains(QStringLiteral("web view refused to load file://")));
        // The wait confirms no load starts after the refusal was logged.
        QTest::qWait(300);
        QVERIFY(!view.isLoading());
        QVERIFY(view.url().isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    // Two finished loads make a history of two entries; going back and evaluating scripts are then
    // checked against the first page's content.
    void historyAndScripts()
    {
        platform::WebView view;
        RecordingDelegate delegate;
        view.setDelegate(&delegate);
        QVERIFY(!view.canGoBack());
        const QUrl first = standInPage(QStringLiteral("<p id='p'>first</p>"));
        const QUrl second = standInPage(QStringLiteral("<p id='p'>second</p>"));
        view.loadRequest(requestFor(first));
        // Waiting for the first finish before loading the second makes the first page an entry in
        // the history.
        QTRY_COMPARE(delegate.events.count(QStringLiteral("finish")), 1);
        view.loadRequest(requestFor(second));
        QTRY_COMPARE(delegate.events.count(QStringLiteral("finish")), 2);
        QCOMPARE(evaluate(view, QStringLiteral("document.getElementById('p').textContent")).toString(),
                 QStringLiteral("second"));
        QVERIFY(view.canGoBack());
        view.goBack();
        // Going back is asynchronous, so both the URL and the page text are polled.
        QTRY_COMPARE(view.url(), first);
        QTRY_COMPARE(evaluate(view, QStringLiteral("document.getElementById('p').textContent")).toString(),
                     QStringLiteral("first"));
        QCOMPARE(evaluate(view, QStringLiteral("6 * 7")).toInt(), 42);
    }

    // A view uses the engine's default agent until a UserAgent default is registered, then sends
    // the registered one, and the engine default itself stays unchanged.
    void userAgentComesFromTheRegistrationDomain()
    {
        const QString engineAgent = platform::WebView::defaultUserAgent();
        QVERIFY(engineAgent.startsWith(QStringLiteral("Mozilla/")));
        {
            platform::WebView plain;
            QCOMPARE(plain.userAgent(), engineAgent);
        }
        const QString agent = engineAgent + QStringLiteral(" (Test/1)");
        // init resets UserDefaults, so this registration lasts only for this test.
        platform::UserDefaults::standard().registerDefaults({{QStringLiteral("UserAgent"), agent}});
        platform::WebView view;
        RecordingDelegate delegate;
        view.setDelegate(&delegate);
        view.loadRequest(requestFor(standInPage(QStringLiteral("<p>ua</p>"))));
        QTRY_VERIFY(delegate.events.contains(QStringLiteral("finish")));
        QCOMPARE(view.userAgent(), agent);
        // The page sees the registered agent too, not only the view's accessor.
        QCOMPARE(evaluate(view, QStringLiteral("navigator.userAgent")).toString(), agent);
        // The engine's own agent stays what it was, so a suffix is never added twice.
        QCOMPARE(platform::WebView::defaultUserAgent(), engineAgent);
    }

    void certificateChainsVerifyAgainstTheCaFileOnly_data()
    {
        QTest::addColumn<QString>("certificate");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("caFile");
        QTest::addColumn<bool>("verifies");
        QTest::newRow("server by address") << QStringLiteral("server.pem") << QStringLiteral("127.0.0.1") << QStringLiteral("ca.pem") << true;
        QTest::newRow("server by name") << QStringLiteral("server.pem") << QStringLiteral("localhost") << QStringLiteral("ca.pem") << true;
        QTest::newRow("server for another address") << QStringLiteral("server.pem") << QStringLiteral("10.0.0.1") << QStringLiteral("ca.pem") << false;
        QTest::newRow("wrong host") << QStringLiteral("wronghost.pem") << QStringLiteral("127.0.0.1") << QStringLiteral("ca.pem") << false;
        QTest::newRow("self-signed") << QStringLiteral("untrusted.pem") << QStringLiteral("127.0.0.1") << QStringLiteral("ca.pem") << false;
        QTest::newRow("no CA file") << QStringLiteral("server.pem") << QStringLiteral("127.0.0.1") << QString() << false;
        QTest::newRow("missing CA file") << QStringLiteral("server.pem") << QStringLiteral("127.0.0.1") << QStringLiteral("absent.pem") << false;
        // The server's own certificate is not an authority.
        QTest::newRow("leaf as CA") << QStringLiteral("server.pem") << QStringLiteral("127.0.0.1") << QStringLiteral("server.pem") << false;
    }
    // Calls the chain check directly, without a web view, with a one-certificate chain.
    void certificateChainsVerifyAgainstTheCaFileOnly()
    {
        QFETCH(QString, certificate);
        QFETCH(QString, host);
        QFETCH(QString, caFile);
        QFETCH(bool, verifies);
        const QString dir = BureauControl::certsDir() + QLatin1Char('/');
        const QList<QSslCertificate> chain = QSslCertificate::fromPath(dir + certificate);
        // Each certificate file must hold exactly one certificate, so the chain is the server
        // certificate alone.
        QCOMPARE(chain.size(), 1);
        // An empty column is passed as a null string, not as the bare folder path.
        QCOMPARE(platform::chainVerifiesAgainstCaFile(chain, host, caFile.isEmpty() ? QString() : dir + caFile),
                 verifies);
    }

    // The engine knows nothing of the test authority: pages load only once it is configured.
    // Refused first, since an accepted certificate is remembered for the rest of the run.
    void pagesLoadUnderTheConfiguredAuthority()
    {
        QVERIFY(BureauControl::reset());
        const QUrl page(BureauControl::httpsOrigin().toString() + QStringLiteral("/index.html"));
        {
            // A null CA file leaves only the engine's own trust, which must refuse the page; the
            // scope destroys this view before the CA is set.
            platform::WebProfile::setTrustedCaFile(QString());
            platform::WebView view;
            RecordingDelegate delegate;
            view.setDelegate(&delegate);
            view.loadRequest(requestFor(page));
            QTRY_COMPARE_WITH_TIMEOUT(delegate.events, QStringList({QStringLiteral("start"), QStringLiteral("fail")}), 10000);
        }
        platform::WebProfile::setTrustedCaFile(BureauControl::certsDir() + QStringLiteral("/ca.pem"));
        platform::WebView view;
        RecordingDelegate delegate;
        view.setDelegate(&delegate);
        view.loadRequest(requestFor(page));
        QTRY_COMPARE_WITH_TIMEOUT(delegate.events, QStringList({QStringLiteral("start"), QStringLiteral("finish")}), 10000);
        QCOMPARE(evaluate(view, QStringLiteral("document.title")).toString(), QStringLiteral("岚桥地税"));
    }

    void aLoadThatOutlastsItsTimeOutIsStoppedAndFails()
    {
        QVERIFY(BureauControl::reset());
        platform::WebProfile::setTrustedCaFile(BureauControl::certsDir() + QStringLiteral("/ca.pem"));
        BureauControl::Reply hold;
        hold.hold = true;
        QVERIFY(BureauControl::setFeed(QStringLiteral("/index.html"), hold));
        platform::WebView view;
        RecordingDelegate delegate;
        view.setDelegate(&delegate);
        platform::UrlRequest request = requestFor(QUrl(BureauControl::httpsOrigin().toString() + QStringLiteral("/index.html")));
        // A time-out of 1, so the fail report is expected within the 5000 ms allowed below.
        request.timeoutInterval = 1;
        view.loadRequest(request);
        // While the response is held, only start has been reported and the view is still loading.
        QTRY_COMPARE(delegate.events, QStringList({QStringLiteral("start")}));
        QVERIFY(view.isLoading());
        QTRY_COMPARE_WITH_TIMEOUT(delegate.events, QStringList({QStringLiteral("start"), QStringLiteral("fail")}), 5000);
        QVERIFY(!view.isLoading());
        // The stop that follows is not reported a second time.
        QTest::qWait(300);
        // Exactly two events: the time-out's fail and nothing from the stop that ended the load.
        QCOMPARE(delegate.events.size(), 2);
        // Clears the hold so later tests get normal replies.
        QVERIFY(BureauControl::reset());
    }

private:
    // Addresses handed to UrlOpener, fully encoded, in order; cleared in init.
    QStringList m_opened;
};

LQ_PLATFORM_TEST_MAIN(TestWebView)

#include "tst_webview.moc"
