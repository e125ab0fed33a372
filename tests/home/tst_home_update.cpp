/*
 * Drives the home screen's update check against a test server whose routes and feed BureauControl
 * sets, and checks which alert appears, its tag and buttons, and which link a button opens. init
 * resets the server and user defaults and marks the first launch before each test, so every
 * HomeFixture starts from the same state. Creating the fixture already runs a silent check.
 * cleanup dismisses every visible alert and clears the URL handler, so alerts from one test never
 * count in the next.
 */
#include "HomeFixture.h"
#include "common/BureauControl.h"
#include "common/LogCapture.h"
#include "common/PlatformTestMain.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserDefaults.h"
#include "model/UpdateCheck.h"
#include "service/ClientSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

namespace {
// The feed path the test server answers; initTestCase checks that it matches UpdateCheck::feedUrl.
const QString kFeedPath = QStringLiteral("/static/mobileSoft/updateversionios.json");
const QString kDownload = QStringLiteral("http://downloads.example/lanqiao.ipa");

// The standard routes: configuration, notices and update feed from the stand-in.
HomeRoutes feedRoutes()
{
    return HomeRoutes::standard();
}

// Serializes the fields as compact JSON, the body the test server returns for the feed path.
QByteArray feed(const QVariantMap &fields)
{
    return QJsonDocument(QJsonObject::fromVariantMap(fields)).toJson(QJsonDocument::Compact);
}

QList<platform::AlertView *> alerts()
{
    return platform::AlertView::visibleAlerts();
}
} // namespace

class TestHomeUpdate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(BureauControl::available());
        // Checking path and scheme once here ensures setFeed targets the URL the home screen
        // fetches; a mismatch fails here rather than in every test.
        QCOMPARE(UpdateCheck::feedUrl().path(), kFeedPath);
        QCOMPARE(UpdateCheck::feedUrl().scheme(), QStringLiteral("http"));
    }

    void init()
    {
        QVERIFY(BureauControl::reset());
        platform::UserDefaults::standard().resetForTesting();
        platform::UserDefaults::standard().setBool(true, QStringLiteral("firstLaunch"));
    }

    void cleanup()
    {
        for (platform::AlertView *a : alerts())
            a->dismissWithClickedButtonIndex(0);
        // QTRY_VERIFY polls because dismissal may finish asynchronously; waiting keeps leftover
        // alerts out of the next test's counts.
        QTRY_VERIFY(alerts().isEmpty());
        // An empty handler clears the recording handler set in versionsCompareAsText.
        platform::UrlOpener::setHandler({});
    }

    void theStandInFeedMatchesThisVersion()
    {
        // The stand-in's own feed names this client's version: the start stays silent.
        LogCapture log;
        HomeFixture f(feedRoutes());
        QVERIFY(alerts().isEmpty());
        QVERIFY(!log.contains(QStringLiteral("move failed:")));
        // With no newer version, downloadUrl still holds the store link from ClientSettings.
        QCOMPARE(f.home->downloadUrl(), ClientSettings::shared().appStoreUrl);
        // The configuration was loaded at creation: the stand-in's notices tick at the top.
        QCOMPARE(f.home->noticeLabels().size(), 4);
        QCOMPARE(f.home->noticeLabels().first()->text(), QStringLiteral("关于2026年度个人所得税汇算清缴的通告"));
        // An explicit check with false shows the up-to-date alert even though the start check
        // stayed silent.
        f.home->onCheckVersion(false);
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first()->message(), QStringLiteral("此版本为最新版本"));
        QCOMPARE(alerts().first()->tag(), HomeViewController::kUpToDateTag);
    }

    void versionsCompareAsText_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<QVariant>("force");
        QTest::addColumn<bool>("appStore");
        QTest::addColumn<int>("tag");            // 0: no alert on a silent check
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<int>("openingButton");  // -1: none opens the link
        const QString v = platform::Bundle::shortVersion();   // "1.0.0"
        const QStringList optional{QStringLiteral("关闭"), QStringLiteral("更新")};
        const QStringList compulsory{QStringLiteral("更新")};
        // Tag 0 means no alert. Tag 10000 is the optional alert with two buttons, where index 1
        // opens the link. Tag 10001 is the compulsory alert with one button at index 0.
        QTest::newRow("same text") << v << QVariant(QStringLiteral("N")) << true << 0 << QStringList() << -1;
        // v.left(3) of "1.0.0" is "1.0". The versions are compared as text, so this unequal text
        // still raises the optional alert though it names the same version.
        QTest::newRow("shorter text of the same version")
            << v.left(3) << QVariant(QStringLiteral("N")) << true << 10000 << optional << 1;
        QTest::newRow("older feed, optional") << QStringLiteral("0.9") << QVariant(QStringLiteral("N")) << true << 10000
                                              << optional << 1;
        QTest::newRow("newer, compulsory") << QStringLiteral("2.1") << QVariant(QStringLiteral("Y")) << true << 10001
                                           << compulsory << 0;
        // An absent FORCE and a non-text FORCE (next row) both count as compulsory.
        QTest::newRow("no FORCE is compulsory") << QStringLiteral("2.1") << QVariant() << true << 10001 << compulsory
                                                << 0;
        QTest::newRow("FORCE not a text") << QStringLiteral("2.1") << QVariant(0) << true << 10001 << compulsory << 0;
        QTest::newRow("not a store build") << QStringLiteral("2.1") << QVariant(QStringLiteral("N")) << false << 10000
                                           << optional << 1;
    }

    void versionsCompareAsText()
    {
        QFETCH(QString, version);
        QFETCH(QVariant, force);
        QFETCH(bool, appStore);
        QFETCH(int, tag);
        QFETCH(QStringList, buttons);
        QFETCH(int, openingButton);
        QVariantMap fields{{QStringLiteral("VER"), version}, {QStringLiteral("DOWNLOAD_URL"), kDownload}};
        // Only valid variants are inserted, so a row with an empty QVariant leaves FORCE out of
        // the feed entirely.
        if (force.isValid())
            fields.insert(QStringLiteral("FORCE"), force);
        QVERIFY(BureauControl::setFeed(kFeedPath, 200, feed(fields)));
        QList<QUrl> opened;
        // The handler records each URL instead of opening it and reports success.
        platform::UrlOpener::setHandler([&opened](const QUrl &u) {
            opened << u;
            return true;
        });

        HomeFixture f(feedRoutes());   // the silent check at start
        // With tag 0 the silent start check must show nothing, and the row ends here.
        QCOMPARE(alerts().size(), tag == 0 ? 0 : 1);
        if (tag == 0)
            return;
        if (!appStore) {
            // Another check with the store flag off takes the feed's link.
            alerts().first()->dismissWithClickedButtonIndex(0);
            QTRY_VERIFY(alerts().isEmpty());
            // The store flag changes after creation, so only a new check takes the feed's
            // DOWNLOAD_URL. The start check's alert is dismissed first so exactly one alert is
            // counted.
            f.home->setAppStoreBuild(false);
            f.home->onCheckVersion(true);
            QCOMPARE(alerts().size(), 1);
        }
        platform::AlertView *alert = alerts().first();
        QCOMPARE(alert->tag(), tag);
        QCOMPARE(alert->title(), QStringLiteral("更新"));
        QCOMPARE(alert->message(), QStringLiteral("有新的版本更新，是否前往更新？"));
        QCOMPARE(alert->buttonTitles(), buttons);
        // Store builds open ClientSettings' appStoreUrl; other builds open the feed's link.
        const QUrl expected(appStore ? ClientSettings::shared().appStoreUrl : kDownload);
        QCOMPARE(f.home->downloadUrl(), expected.toString());
        // Every other button does nothing; then the opening one opens the link.
        if (buttons.size() > 1) {
            // With openingButton 1 this taps button 0, which must open nothing and close the
            // alert; a fresh check then brings the alert back for the opening tap.
            alert->tapButton(1 - openingButton);
            QVERIFY(opened.isEmpty());
            QTRY_VERIFY(alerts().isEmpty());
            f.home->onCheckVersion(true);
            alert = alerts().first();
        }
        alert->tapButton(openingButton);
        QCOMPARE(opened, QList<QUrl>{expected});
    }

    void failedFetchIsReportedOnlyWhenAsked_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Each row fails differently: an error status, a non-JSON body, a missing VER or a numeric
        // VER.
        QTest::newRow("not found") << 404 << QByteArray("missing");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>maintenance</html>");
        QTest::newRow("no VER") << 200 << QByteArray("{\"FORCE\":\"N\"}");
        QTest::newRow("VER not a text") << 200 << QByteArray("{\"VER\":2.1}");
    }

    void failedFetchIsReportedOnlyWhenAsked()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QVERIFY(BureauControl::setFeed(kFeedPath, status, body));
        LogCapture log;
        HomeFixture f(feedRoutes());
        // The silent start check logs the failure but shows no alert and sets no download link.
        QVERIFY(log.contains(QStringLiteral("move failed:")));
        QVERIFY(alerts().isEmpty());
        QVERIFY(f.home->downloadUrl().isEmpty());
        // Clearing the log makes the next check prove that it logs its own failure.
        log.clear();
        // Asked explicitly, the same failure gives one alert with a single button.
        f.home->onCheckVersion(false);
        QVERIFY(log.contains(QStringLiteral("move failed:")));
        QCOMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first()->message(), QStringLiteral("检查更新失败，请稍后再试"));
        QCOMPARE(alerts().first()->buttonTitles(), QStringList{QStringLiteral("确定")});
    }
};

LQ_PLATFORM_TEST_MAIN(TestHomeUpdate)

#include "tst_home_update.moc"
