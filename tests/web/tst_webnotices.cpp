#include "home/HomeFixture.h"
#include "common/BureauControl.h"
#include "common/LogCapture.h"
#include "common/PageScript.h"
#include "common/PlatformTestMain.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserDefaults.h"
#include "screens/home/HomeRoutes.h"
#include "screens/web/TAVOTaxWebViewViewController.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using pagescript::evaluate;

namespace {
const QString kNoticesPath = QStringLiteral("/static/mobileSoft/app/notice/notices.json");
const QString kFileMarker = QStringLiteral("LQ-LOCAL-FILE-7F3A");
// Shows its text, then asks the client for an alert.
const QString kInlinePage = QStringLiteral(
    "data:text/html,<p>LQ-INLINE-PAGE</p><script>location.href='http://app//toast:LQ-INLINE-SCRIPT'</script>");

QByteArray noticesFeed(const QString &address)
{
    const QJsonObject notice{{QStringLiteral("title"), QStringLiteral("办税服务厅通知")},
                             {QStringLiteral("url"), address}};
    return QJsonDocument(QJsonObject{{QStringLiteral("messages"), QJsonArray{notice}}}).toJson(QJsonDocument::Compact);
}

QList<platform::AlertView *> alerts()
{
    return platform::AlertView::visibleAlerts();
}

// Records what the screen's web view reports, and passes everything on to the screen.
class ReportedLoad : public platform::WebViewDelegate
{
public:
    explicit ReportedLoad(platform::WebView *view) : m_view(view), m_next(view->delegate()) { view->setDelegate(this); }
    ~ReportedLoad() override
    {
        if (m_view)
            m_view->setDelegate(m_next);
    }

    QStringList events;

    bool shouldStartLoadWithRequest(platform::WebView *view, const platform::UrlRequest &request,
                                    platform::WebViewNavigationType type) override
    {
        return m_next->shouldStartLoadWithRequest(view, request, type);
    }
    void webViewDidStartLoad(platform::WebView *view) override
    {
        events << QStringLiteral("start");
        m_next->webViewDidStartLoad(view);
    }
    void webViewDidFinishLoad(platform::WebView *view) override
    {
        events << QStringLiteral("finish");
        m_next->webViewDidFinishLoad(view);
    }
    void didFailLoadWithError(platform::WebView *view, const QString &error) override
    {
        events << QStringLiteral("fail");
        m_next->didFailLoadWithError(view, error);
    }

private:
    QPointer<platform::WebView> m_view;
    platform::WebViewDelegate *m_next;
};

QString shownText(platform::WebView *view)
{
    return evaluate(view, QStringLiteral("document.documentElement ? document.documentElement.innerText : ''"))
        .toString();
}
} // namespace

// The notices feed comes over plain HTTP, so whoever is on the way can write a notice's
// address: a tapped notice opens it as a page only when it is a web address.
class TestWebNotices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(BureauControl::available());
        QVERIFY(m_dir.isValid());
        QFile secret(m_dir.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write(kFileMarker.toUtf8());
    }

    void init()
    {
        QVERIFY(BureauControl::reset());
        platform::UserDefaults::standard().resetForTesting();
        platform::UserDefaults::standard().setBool(true, QStringLiteral("firstLaunch"));
        m_opened.clear();
        platform::UrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
    }

    void cleanup()
    {
        for (platform::AlertView *alert : alerts())
            alert->tapButton(0);
        platform::UrlOpener::setHandler({});
    }

    void tappedNoticeOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        // Text that the address's content shows, when it shows any.
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("loads");
        QTest::newRow("local file") << QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("secret.txt"))).toString()
                                    << kFileMarker << false;
        QTest::newRow("inline page calling the bridge") << kInlinePage << QStringLiteral("LQ-INLINE-PAGE") << false;
        QTest::newRow("client resource") << QStringLiteral("qrc:/settings/client.json") << QStringLiteral("weixinAppId")
                                         << false;
        QTest::newRow("blank") << QStringLiteral("about:blank") << QString() << false;
        QTest::newRow("script") << QStringLiteral("javascript:location.href='http://app//toast:LQ-SCRIPT'") << QString()
                                << false;
        QTest::newRow("does not parse") << QStringLiteral("https://[::1/notice.html") << QString() << false;
        QTest::newRow("bureau page") << BureauControl::httpsOrigin().toString() + QStringLiteral("/notice/2026-02.html")
                                     << QStringLiteral("岚桥市地方税务局办税服务厅元旦假期安排") << true;
    }
    void tappedNoticeOpensOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(QString, marker);
        QFETCH(bool, loads);
        QVERIFY(BureauControl::setFeed(kNoticesPath, 200, noticesFeed(address)));
        LogCapture log;
        HomeFixture f(HomeRoutes::standard());
        QCOMPARE(f.home->noticeLabels().size(), 1);

        f.tap(f.withTag(1001));
        auto *screen = qobject_cast<TAVOTaxWebViewViewController *>(f.top());
        QVERIFY(screen);
        QCOMPARE(screen->titleLabel()->text(), QStringLiteral("通知栏"));
        platform::WebView *web = screen->webView();
        // The load's outcome comes through the event loop, after the tap has returned.
        ReportedLoad reported(web);

        if (loads) {
            QTRY_COMPARE_WITH_TIMEOUT(reported.events, QStringList({QStringLiteral("start"), QStringLiteral("finish")}),
                                      15000);
            QTRY_VERIFY(shownText(web).contains(marker));
            QVERIFY(!log.contains(QStringLiteral("web view refused")));
            return;
        }

        // Nothing starts: the screen shows a page that could not load, without its overlay.
        QTRY_COMPARE(reported.events, QStringList{QStringLiteral("fail")});
        QCOMPARE(log.lines().filter(QStringLiteral("web view refused to load")).size(), 1);
        // Time for a page, or a script in it, that got through to show itself.
        QTest::qWait(500);
        QCOMPARE(reported.events, QStringList{QStringLiteral("fail")});
        QVERIFY(alerts().isEmpty());
        QVERIFY(!screen->hud() || !screen->hud()->isShown());
        QVERIFY(!web->isLoading());
        QVERIFY(web->url().isEmpty());
        if (!marker.isEmpty())
            QVERIFY(!shownText(web).contains(marker));
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(f.top(), screen);
    }

private:
    QTemporaryDir m_dir;
    QStringList m_opened;
};

LQ_PLATFORM_TEST_MAIN(TestWebNotices)

#include "tst_webnotices.moc"
