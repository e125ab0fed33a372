// The remote configuration, notices and tax-office feed, fetched from the stand-in.
#include "common/BureauControl.h"
#include "common/LogCapture.h"

#include "model/JsonConfigObject.h"
#include "service/Constants.h"
#include "service/HttpUtils.h"
#include "service/SyncFetch.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
const QString kConfigPath = QStringLiteral("/static/mobileSoft/app/config/app_config.json");
const QString kNoticesPath = QStringLiteral("/static/mobileSoft/app/notice/notices.json");
const QString kOfficesPath = QStringLiteral("/static/mobileSoft/app/config/taxlocation.json");

// Builds a plain-HTTP address on the controlled server's origin. A configuration that names such
// addresses leads the loader back to the same server, so those requests show up in
// BureauControl::hits().
QString httpUrl(const QString &path)
{
    return BureauControl::httpOrigin().toString() + path;
}

// A configuration whose feed addresses point at the stand-in, with the given code lists.
QByteArray configWith(const QByteArray &codes, const QString &noticesPath = kNoticesPath)
{
    // The codes argument is spliced in raw as the value of grfw_gsmx_config, so it must itself be
    // valid JSON. Only the notices path can be swapped; the offices address always uses
    // kOfficesPath. The first-enter address is an outside https one that the tests only read back
    // and never request.
    return "{\"serviceUrls\":{\"notificationUrl\":\"" + httpUrl(noticesPath).toUtf8()
        + "\",\"bdMapConfigUrl\":\"" + httpUrl(kOfficesPath).toUtf8()
        + "\",\"app_first_enter_url\":\"https://first.example/enter\"},"
          "\"grfw_gsmx_config\":" + codes + "}";
}

// Collects each entry's name in list order, so a comparison against it also checks order. An empty
// list gives an empty QStringList.
QStringList names(const QList<DmObjectPtr> &list)
{
    QStringList out;
    for (const DmObjectPtr &dm : list)
        out << dm->name;
    return out;
}

// Runs the whole load through a fresh HttpUtils. The tests read gJsonConfig() as soon as this
// returns, so the configuration and both feeds must be in place by then.
void load()
{
    HttpUtils().connUrlForIosInfoData(kAppConfigUrl);
}
} // namespace

class TestFeeds : public QObject
{
    Q_OBJECT
private slots:
    // Each test starts from a reset server serving its sample feeds and from a default
    // JsonConfigObject. hits() then counts only the requests this test makes.
    void init()
    {
        QVERIFY(BureauControl::reset());
        // Clears whatever the previous test loaded. The lists are optional, and the tests tell
        // "absent" apart from "present but empty", so a leftover list would hide a missing
        // assignment.
        gJsonConfig() = JsonConfigObject();
    }

    // With the sample feeds, the code lists, the notices, the office data and the first-enter
    // address are all filled, and nothing is logged as a reader error.
    void sampleFeedsFillTheConfiguration()
    {
        LogCapture log;
        load();
        const JsonConfigObject &config = gJsonConfig();
        QVERIFY(config.smArray && config.sfjnArray && config.noticeArray);
        QCOMPARE(config.smArray->size(), 8);
        QCOMPARE(config.smArray->at(1)->name, QStringLiteral("工资、薪金所得"));
        QCOMPARE(config.smArray->at(1)->ysxmKey, QStringLiteral("gzxj"));
        QCOMPARE(config.smArray->at(1)->ysxmArray->size(), 4);
        QCOMPARE(names(*config.sfjnArray), QStringList({QStringLiteral("全部"), QStringLiteral("已缴纳"), QStringLiteral("未缴纳")}));
        // sfjn entries carry no sub-list at all, whereas sm entries get one.
        QVERIFY(!config.sfjnArray->first()->ysxmArray);
        QCOMPARE(config.noticeArray->size(), 4);
        // The notice addresses and firstEnter start with the https origin even though every fetch
        // went over plain HTTP. These values come from the feed contents, not from the address
        // that was fetched.
        QVERIFY(config.noticeArray->first()->url.startsWith(BureauControl::httpsOrigin().toString()));
        QVERIFY(config.taxLoc.contains(QStringLiteral("taxlocation")));
        QVERIFY(config.firstEnter.startsWith(BureauControl::httpsOrigin().toString()));
        // configVersion and serverUrl stay null, because this load does not fill them from these
        // feeds.
        QVERIFY(config.configVersion.isNull());
        QVERIFY(config.serverUrl.isNull());
        // "move failed" is the marker of the reader's error lines. QVERIFY2 prints the captured
        // log when the check fails.
        QVERIFY2(!log.contains(QStringLiteral("move failed")), qPrintable(log.lines().join(u'\n')));

        // Plain HTTP, the configuration first, then the feeds at the addresses it gives.
        const auto hits = BureauControl::hits();
        // Exactly three requests, one per source with none repeated. The configuration comes
        // first, because it supplies the other two addresses.
        QCOMPARE(hits.size(), 3);
        QCOMPARE(hits[0].listener, QStringLiteral("http"));
        QCOMPARE(hits[0].path, kConfigPath);
        QCOMPARE(hits[1].path, kNoticesPath);
        QCOMPARE(hits[2].path, kOfficesPath);
    }

    // Each notice's tag is 1001 plus its position in the feed, so the third of three gets 1003.
    void noticesAreTaggedInFeedOrder()
    {
        const QByteArray three = "{\"messages\":[{\"title\":\"一\",\"url\":\"https://a/1\"},"
                                 "{\"title\":\"二\",\"url\":\"https://a/2\"},{\"title\":\"三\",\"url\":\"https://a/3\"}]}";
        // Only the notices reply is replaced; the configuration and the offices feed stay as in
        // the sample.
        QVERIFY(BureauControl::setFeed(kNoticesPath, 200, three));
        load();
        const auto &notices = *gJsonConfig().noticeArray;
        QCOMPARE(notices.size(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(notices[i]->tag, 1001 + i);
        QCOMPARE(notices[2]->title, QStringLiteral("三"));
        QCOMPARE(notices[2]->url, QStringLiteral("https://a/3"));
    }

    // Each sm entry's sub-list is chosen by its "value" member. Entry A (value 01, key zz) gets
    // ysxm["01"], the a1/a2 list, and not zz's list. Entry B (02) has no match and gets an empty
    // list. Entry C (01) gets the a1/a2 list again.
    void subListsGoByValue()
    {
        const QByteArray codes = "{\"sm\":[{\"name\":\"A\",\"value\":\"01\",\"ysxm_key\":\"zz\"},"
                                 "{\"name\":\"B\",\"value\":\"02\",\"ysxm_key\":\"01\"},"
                                 "{\"name\":\"C\",\"value\":\"01\",\"ysxm_key\":\"01\"}],"
                                 "\"ysxm\":{\"01\":[{\"name\":\"a1\",\"value\":\"011\"},{\"name\":\"a2\",\"value\":\"012\"}],"
                                 "\"zz\":[{\"name\":\"wrong\",\"value\":\"x\"}]},\"sfjn\":[{\"name\":\"是\",\"value\":\"Y\"}]}";
        QVERIFY(BureauControl::setFeed(kConfigPath, 200, configWith(codes)));
        load();
        const auto &sm = *gJsonConfig().smArray;
        QCOMPARE(sm.size(), 3);
        // Named by "value", not by "ysxm_key".
        QCOMPARE(names(*sm[0]->ysxmArray), QStringList({QStringLiteral("a1"), QStringLiteral("a2")}));
        QCOMPARE(sm[0]->ysxmKey, QStringLiteral("zz"));
        // No member for "02": present and empty.
        QVERIFY(sm[1]->ysxmArray.has_value());
        QVERIFY(sm[1]->ysxmArray->isEmpty());
        // The same sub-list twice, as separate copies.
        QCOMPARE(names(*sm[2]->ysxmArray), names(*sm[0]->ysxmArray));
        // Pointer comparison: the two entries' first sub-entries are distinct objects, so each sm
        // entry owns its own copies.
        QVERIFY(sm[2]->ysxmArray->first() != sm[0]->ysxmArray->first());
        QCOMPARE(sm[2]->ysxmArray->first()->value, QStringLiteral("011"));
        // Copied sub-entries get no sub-list of their own.
        QVERIFY(!sm[2]->ysxmArray->first()->ysxmArray);
    }

    void unreachableNoticesLeaveTheRestLoaded_data()
    {
        // Each row encodes a reply override as JSON: either a status with a body, or a cutAfter
        // value that breaks the reply off.
        QTest::addColumn<QByteArray>("override");
        QTest::newRow("404") << QByteArray("{\"status\":404,\"body\":\"gone\"}");
        QTest::newRow("cut off") << QByteArray("{\"cutAfter\":3}");
    }
    void unreachableNoticesLeaveTheRestLoaded()
    {
        QFETCH(QByteArray, override);
        BureauControl::Reply reply;
        // Parses the row to decide which Reply fields to set. A row with "status" sets status and
        // raw body; any other row sets only cutAfter.
        const QJsonObject o = QJsonDocument::fromJson(override).object();
        if (o.contains(QLatin1String("status"))) {
            reply.status = o.value(QLatin1String("status")).toInt();
            reply.raw = o.value(QLatin1String("body")).toString().toUtf8();
        } else {
            reply.cutAfter = o.value(QLatin1String("cutAfter")).toInt();
        }
        QVERIFY(BureauControl::setFeed(kNoticesPath, reply));
        LogCapture log;
        load();
        // The notices end up present but empty, while the offices and all 8 code entries still
        // load. One failed feed does not stop the others.
        QVERIFY(gJsonConfig().noticeArray.has_value());
        QVERIFY(gJsonConfig().noticeArray->isEmpty());
        QVERIFY(!gJsonConfig().taxLoc.isEmpty());
        QCOMPARE(gJsonConfig().smArray->size(), 8);
        // A failed fetch of a feed is not logged.
        QVERIFY2(!log.contains(QStringLiteral("move failed")), qPrintable(log.lines().join(u'\n')));
    }

    // A notices reply with status 200 that is not JSON produces exactly one notice-reader error
    // line and no configuration error line. The offices feed still loads.
    void noticesNotJsonAreLogged()
    {
        QVERIFY(BureauControl::setFeed(kNoticesPath, 200, "<html>维护中</html>"));
        LogCapture log;
        load();
        QVERIFY(gJsonConfig().noticeArray->isEmpty());
        QCOMPARE(log.lines().filter(QStringLiteral("connUrlForIosNoticeData move failed:")).size(), 1);
        QVERIFY(!log.contains(QStringLiteral("connUrlForIosInfoData move failed")));
        QVERIFY(!gJsonConfig().taxLoc.isEmpty());
    }

    void failedConfigurationLeavesEverythingEmpty_data()
    {
        // Three ways the configuration can fail: a 200 reply that is not JSON, a 404, and a body
        // with invalid UTF-8 bytes inside a JSON string.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not JSON") << 200 << QByteArray("serviceUrls: none");
        QTest::newRow("404") << 404 << QByteArray("{}");
        QTest::newRow("not UTF-8") << 200 << QByteArray("{\"a\":\"\xff\xfe\"}");
    }
    void failedConfigurationLeavesEverythingEmpty()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Stale values are seeded so the test proves that a failed load resets them to null rather
        // than leaving them in place.
        gJsonConfig().taxLoc = QStringLiteral("stale");
        gJsonConfig().firstEnter = QStringLiteral("stale");
        QVERIFY(BureauControl::setFeed(kConfigPath, status, body));
        LogCapture log;
        load();
        QCOMPARE(log.lines().filter(QStringLiteral("connUrlForIosInfoData move failed:")).size(), 1);
        const JsonConfigObject &config = gJsonConfig();
        // After a failure the lists are present and empty, and the strings are null.
        QVERIFY(config.smArray && config.smArray->isEmpty());
        QVERIFY(config.sfjnArray && config.sfjnArray->isEmpty());
        QVERIFY(config.noticeArray && config.noticeArray->isEmpty());
        QVERIFY(config.taxLoc.isNull());
        QVERIFY(config.firstEnter.isNull());
        // No address is known, so no feed is fetched.
        QCOMPARE(BureauControl::hits().size(), 1);
    }

    void wrongTypesCountAsAbsent_data()
    {
        // sm is the expected number of sm entries, notes the expected number of notices, and
        // offices whether taxLoc gets filled.
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QByteArray>("notices");
        QTest::addColumn<int>("sm");
        QTest::addColumn<int>("notes");
        QTest::addColumn<bool>("offices");
        const QByteArray codes = "{\"sm\":[{\"name\":\"A\",\"value\":\"01\"}],\"ysxm\":{\"01\":[{\"name\":\"a\",\"value\":\"1\"}]},\"sfjn\":[]}";
        const QByteArray notices = "{\"messages\":[{\"title\":\"t\",\"url\":\"u\"}]}";
        // A top-level list yields nothing. A serviceUrls list, or addresses given as a number or
        // null, still lets the code lists load, but no feed is fetched.
        QTest::newRow("top-level list") << QByteArray("[1,2]") << notices << 0 << 0 << false;
        QTest::newRow("serviceUrls a list") << QByteArray("{\"serviceUrls\":[1],\"grfw_gsmx_config\":" + codes + "}")
                                           << notices << 1 << 0 << false;
        QTest::newRow("addresses numbers") << QByteArray("{\"serviceUrls\":{\"notificationUrl\":5,\"bdMapConfigUrl\":null},\"grfw_gsmx_config\":" + codes + "}")
                                          << notices << 1 << 0 << false;
        // Neither the file: address nor the relative path fetches anything, and without
        // grfw_gsmx_config there are no code entries.
        QTest::newRow("address to a local file")
            << QByteArray("{\"serviceUrls\":{\"notificationUrl\":\"file:///etc/hostname\",\"bdMapConfigUrl\":\"/static/x.json\"}}")
            << notices << 0 << 0 << false;
        // Code lists of the wrong type give no entries, but the addresses are fine, so the one
        // notice and the offices still load.
        QTest::newRow("code lists wrong") << configWith("{\"sm\":{\"name\":\"A\"},\"ysxm\":[],\"sfjn\":\"Y\"}") << notices << 0 << 1 << true;
        // Among 7, null and the object, only the object becomes an sm entry. The string value of
        // "01" gives it an empty sub-list, and [true] yields no sfjn entry.
        QTest::newRow("entries wrong") << configWith("{\"sm\":[7,null,{\"name\":3,\"value\":[\"01\"]}],\"ysxm\":{\"01\":\"x\"},\"sfjn\":[true]}")
                                       << notices << 1 << 1 << true;
        QTest::newRow("sub-list wrong") << configWith("{\"sm\":[{\"name\":\"A\",\"value\":\"01\"}],\"ysxm\":{\"01\":{\"name\":\"a\"}},\"sfjn\":[]}")
                                        << notices << 1 << 1 << true;
        QTest::newRow("messages an object") << configWith(codes) << QByteArray("{\"messages\":{\"title\":\"t\"}}") << 1 << 0 << true;
        QTest::newRow("notices a list") << configWith(codes) << QByteArray("[{\"title\":\"t\"}]") << 1 << 0 << true;
        // Of the two messages, only the object counts; the string "x" is skipped.
        QTest::newRow("notice members wrong") << configWith(codes) << QByteArray("{\"messages\":[{\"title\":1,\"url\":null},\"x\"]}") << 1 << 1 << true;
    }
    void wrongTypesCountAsAbsent()
    {
        QFETCH(QByteArray, config);
        QFETCH(QByteArray, notices);
        QFETCH(int, sm);
        QFETCH(int, notes);
        QFETCH(bool, offices);
        QVERIFY(BureauControl::setFeed(kConfigPath, 200, config));
        QVERIFY(BureauControl::setFeed(kNoticesPath, 200, notices));
        LogCapture log;
        load();
        const JsonConfigObject &c = gJsonConfig();
        QCOMPARE(c.smArray->size(), sm);
        for (const DmObjectPtr &dm : *c.smArray)
            QVERIFY(dm->ysxmArray.has_value());
        QCOMPARE(c.noticeArray->size(), notes);
        for (const auto &notice : *c.noticeArray)
            QCOMPARE(notice->tag, 1001);
        QCOMPARE(!c.taxLoc.isNull(), offices);
        // Valid JSON of the wrong shape is not a reader error.
        QVERIFY(!log.contains(QStringLiteral("move failed")));
    }

    // Members of the wrong type read as null. A null value matches no ysxm key, so the entry's
    // sub-list is present and empty. Well-typed members of the same entry are still read.
    void wrongTypedMembersReadAsAbsent()
    {
        const QByteArray codes = "{\"sm\":[{\"name\":3,\"value\":[\"01\"],\"ysxm_key\":null}],\"sfjn\":[{\"name\":\"是\",\"value\":1}]}";
        const QByteArray notices = "{\"messages\":[{\"title\":1,\"url\":\"https://a\"}]}";
        QVERIFY(BureauControl::setFeed(kConfigPath, 200, configWith(codes)));
        QVERIFY(BureauControl::setFeed(kNoticesPath, 200, notices));
        load();
        const DmObjectPtr sm = gJsonConfig().smArray->first();
        QVERIFY(sm->name.isNull());
        QVERIFY(sm->value.isNull());
        QVERIFY(sm->ysxmKey.isNull());
        QVERIFY(sm->ysxmArray->isEmpty());
        QCOMPARE(gJsonConfig().sfjnArray->first()->name, QStringLiteral("是"));
        QVERIFY(gJsonConfig().sfjnArray->first()->value.isNull());
        QVERIFY(gJsonConfig().noticeArray->first()->title.isNull());
        QCOMPARE(gJsonConfig().noticeArray->first()->url, QStringLiteral("https://a"));
    }

    // The notice operation takes the feed text directly. An empty text replaces the seeded entry
    // with an empty list, and nothing is logged for it.
    void noticeOperationAlone()
    {
        LogCapture log;
        gJsonConfig().noticeArray = QList<std::shared_ptr<NotificationObject>>{std::make_shared<NotificationObject>()};
        HttpUtils().connUrlForIosNoticeData(QString());
        QVERIFY(gJsonConfig().noticeArray && gJsonConfig().noticeArray->isEmpty());
        HttpUtils().connUrlForIosNoticeData(QStringLiteral("{\"messages\":[{\"title\":\"x\",\"url\":\"y\"}]}"));
        QCOMPARE(gJsonConfig().noticeArray->size(), 1);
        // Replaced, not merged.
        HttpUtils().connUrlForIosNoticeData(QStringLiteral("{\"messages\":[{\"title\":\"z\",\"url\":\"w\"}]}"));
        QCOMPARE(gJsonConfig().noticeArray->size(), 1);
        // The replacement list starts tagging at 1001 again.
        QCOMPARE(gJsonConfig().noticeArray->first()->tag, 1001);
        QVERIFY(log.lines().isEmpty());
    }

    // A held reply makes fetchText give up at the 300 given. The result then has no text and a
    // non-empty errorString. A file: address, an unparsable address and an empty one also yield no
    // text.
    void syncFetchFailures()
    {
        BureauControl::Reply hold;
        hold.hold = true;
        QVERIFY(BureauControl::setFeed(kNoticesPath, hold));
        const SyncFetch::Result held = SyncFetch::fetchText(httpUrl(kNoticesPath), 300);
        QVERIFY(!held.text);
        QVERIFY(!held.errorString.isEmpty());
        QVERIFY(!SyncFetch::fetchText(QStringLiteral("file:///etc/hostname")).text);
        QVERIFY(!SyncFetch::fetchText(QStringLiteral("not an address")).text);
        QVERIFY(!SyncFetch::fetchText(QString()).text);
        const SyncFetch::Result ok = SyncFetch::fetchText(httpUrl(kOfficesPath));
        QVERIFY(ok.text && ok.text->contains(QStringLiteral("岚桥")));
    }
};

QTEST_GUILESS_MAIN(TestFeeds)
#include "tst_feeds.moc"
