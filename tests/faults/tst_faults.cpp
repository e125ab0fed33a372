// What the bureau's server and feeds may do wrong, tried against the stand-in: a late answer,
// a reply cut mid-body, HTTP 500 with a protobuf and with an HTML body, and very long feeds.
// Each ends as the client's rules say or in an error tip, with nothing lost and no crash.
#include "InvoiceDriver.h"
#include "common/BureauControl.h"
#include "common/LogCapture.h"
#include "common/PlatformTestMain.h"
#include "model/Json2PojoUtil.h"
#include "model/JsonConfigObject.h"
#include "platform/ui/Application.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableView.h"
#include "screens/offices/TaxInfoListViewController.h"
#include "service/Constants.h"
#include "service/HttpUtils.h"
#include "service/PmpMessages.h"
#include "base/TavoViewController.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPushButton>
#include <QtTest>

namespace {
const QString kNoticesPath = QStringLiteral("/static/mobileSoft/app/notice/notices.json");
const QString kOfficesPath = QStringLiteral("/static/mobileSoft/app/config/taxlocation.json");
const QString kNetworkError = QStringLiteral("网络请求出错！");

QByteArray noticesFeed(int count)
{
    QJsonArray messages;
    for (int i = 0; i < count; ++i)
        messages.append(QJsonObject{{QStringLiteral("title"), QStringLiteral("通告 %1").arg(i)},
                                    {QStringLiteral("url"), QStringLiteral("https://127.0.0.1/notice/%1.html").arg(i)}});
    return QJsonDocument(QJsonObject{{QStringLiteral("messages"), messages}}).toJson(QJsonDocument::Compact);
}

// tops top-level offices, alternately bureaus and halls, each followed by its sub-offices.
QByteArray officesFeed(int tops, int childrenEach)
{
    QJsonArray entries;
    int index = 1;
    for (int t = 0; t < tops; ++t) {
        const QString parent = QString::number(index++);
        const QString type = t % 2 ? QStringLiteral("fuwuT") : QStringLiteral("fenju");
        auto entry = [&](const QString &idx, const QString &parentIndex, const QString &name) {
            return QJsonObject{{QStringLiteral("index"), idx}, {QStringLiteral("parent"), parentIndex},
                               {QStringLiteral("level"), parentIndex == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("2")},
                               {QStringLiteral("type"), type}, {QStringLiteral("name"), name},
                               {QStringLiteral("addr"), QStringLiteral("岚桥市")},
                               {QStringLiteral("tel"), QJsonArray{QStringLiteral("0510-12366")}},
                               {QStringLiteral("posn"), QJsonArray{120.3, 31.5}},
                               {QStringLiteral("worktime"), QJsonArray{QStringLiteral("周一至周五")}},
                               {QStringLiteral("pic"), QString()}};
        };
        entries.append(entry(parent, QStringLiteral("0"), QStringLiteral("分局 %1").arg(parent)));
        for (int c = 0; c < childrenEach; ++c) {
            const QString idx = QString::number(index++);
            entries.append(entry(idx, parent, QStringLiteral("税务所 %1").arg(idx)));
        }
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("taxlocation"), entries}}).toJson(QJsonDocument::Compact);
}

QByteArray fixture(const QString &name)
{
    QFile file(qEnvironmentVariable("LQ_SOURCE_DIR") + QStringLiteral("/tools/bureau/fixtures/service/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(BureauControl::available(), "run under run-with-bureau"); }
    void init() { QVERIFY(BureauControl::reset()); }

    void serviceFaults_data()
    {
        QTest::addColumn<BureauControl::Reply>("fault");
        QTest::addColumn<bool>("handedOver");   // the reply reached the screen as a normal one
        QTest::addColumn<QString>("tip");

        const QByteArray protobuf = PmpResponsesMessage::builder()
                                        .setReturnCode(QStringLiteral("00")).setReturnMsg(QString())
                                        .setBusinessContent(QString::fromUtf8(fixture(QStringLiteral("nsrfpcy.json"))))
                                        .build()->data();
        BureauControl::Reply late;
        late.delayMs = 15000;   // well past the 10-second time-out, even on a busy machine
        QTest::newRow("answer after the time-out") << late << false << kNetworkError;
        BureauControl::Reply cut;
        cut.raw = protobuf;
        cut.cutAfter = protobuf.size() / 2;
        QTest::newRow("reply cut mid-body") << cut << false << kNetworkError;
        BureauControl::Reply cutEarly;
        cutEarly.cutAfter = 1;
        QTest::newRow("reply cut after one byte") << cutEarly << false << kNetworkError;
        BureauControl::Reply status500;
        status500.status = 500;
        status500.raw = protobuf;
        status500.contentType = QByteArrayLiteral("application/octet-stream");
        // An HTTP error status is no connection failure: its body is the reply.
        QTest::newRow("500 with a protobuf body") << status500 << true << QString();
        BureauControl::Reply html500;
        html500.status = 500;
        html500.raw = QByteArrayLiteral("<html><body><h1>500 Internal Server Error</h1></body></html>");
        html500.contentType = QByteArrayLiteral("text/html");
        QTest::newRow("500 with an HTML body") << html500 << false << TavoViewController::undecodableReplyMessage();
        BureauControl::Reply empty;
        empty.raw = QByteArray();
        empty.status = 200;
        QTest::newRow("empty body") << empty << false << TavoViewController::undecodableReplyMessage();
    }

    void serviceFaults()
    {
        QFETCH(BureauControl::Reply, fault);
        QFETCH(bool, handedOver);
        QFETCH(QString, tip);

        InvoiceDriver invoice;
        // A first, sound answer: what the fault must not lose.
        QVERIFY(BureauControl::setReplyVariant(QStringLiteral("nsrfpcy"), QStringLiteral("notfound"), 1));
        invoice.query();
        QTRY_COMPARE(invoice.lines().size(), 1);
        QTRY_VERIFY(invoice.tip().isEmpty() && !invoice.busy());
        const QStringList before = invoice.lines();

        fault.times = 1;
        QVERIFY(BureauControl::setReply(QStringLiteral("nsrfpcy"), fault));
        invoice.query(QStringLiteral("144031400111"), QStringLiteral("01234568"));
        QTRY_VERIFY(invoice.busy());
        if (handedOver) {
            QTRY_COMPARE_WITH_TIMEOUT(invoice.lines().size(), 5, 15000);
            QVERIFY(invoice.lines() != before);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(invoice.tip(), tip, 20000);
            QCOMPARE(invoice.lines(), before);
        }
        QVERIFY(invoice.inQueryState());
        // The user's input stays.
        QCOMPARE(invoice.fieldText(1000), QStringLiteral("144031400111"));
        QCOMPARE(invoice.fieldText(1001), QStringLiteral("01234568"));
        QCOMPARE(BureauControl::requests(QStringLiteral("nsrfpcy")).size(), 2);

        // The screen still works: the next query is answered normally.
        QTRY_VERIFY_WITH_TIMEOUT(!invoice.busy() && invoice.tip().isEmpty(), 5000);
        invoice.query();
        QTRY_VERIFY(invoice.busy());
        QTRY_VERIFY_WITH_TIMEOUT(!invoice.busy(), 15000);
        QCOMPARE(invoice.lines().size(), 5);
        QCOMPARE(BureauControl::requests(QStringLiteral("nsrfpcy")).size(), 3);
    }

    void feedFaults_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<BureauControl::Reply>("fault");
        BureauControl::Reply cut;
        cut.cutAfter = 40;
        BureauControl::Reply html500;
        html500.status = 500;
        html500.raw = QByteArrayLiteral("<html><body>500 Internal Server Error</body></html>");
        html500.contentType = QByteArrayLiteral("text/html");
        const QString config = QStringLiteral("/static/mobileSoft/app/config/app_config.json");
        QTest::newRow("configuration cut") << config << cut;
        QTest::newRow("configuration 500 HTML") << config << html500;
        QTest::newRow("notices cut") << kNoticesPath << cut;
        QTest::newRow("notices 500 HTML") << kNoticesPath << html500;
        QTest::newRow("offices cut") << kOfficesPath << cut;
        QTest::newRow("offices 500 HTML") << kOfficesPath << html500;
    }

    // A feed that fails leaves its own part empty and loads the rest.
    void feedFaults()
    {
        QFETCH(QString, path);
        QFETCH(BureauControl::Reply, fault);
        QVERIFY(BureauControl::setFeed(path, fault));
        LogCapture log;
        HttpUtils().connUrlForIosInfoData(kAppConfigUrl);
        const JsonConfigObject &config = gJsonConfig();
        const bool configFailed = path.endsWith(QLatin1String("app_config.json"));
        QCOMPARE(log.contains(QStringLiteral("connUrlForIosInfoData move failed:")), configFailed);
        QCOMPARE(config.smArray->isEmpty(), configFailed);
        QCOMPARE(config.noticeArray->isEmpty(), configFailed || path == kNoticesPath);
        QCOMPARE(config.taxLoc.isNull(), configFailed || path == kOfficesPath);
    }

    void longFeedsLoadWhole()
    {
        // One line per office would flood the log.
        silenceSystemLog();
        const int tops = 1000;
        const int childrenEach = 99;   // 100,000 entries
        QVERIFY(BureauControl::setFeed(kNoticesPath, 200, noticesFeed(10000)));
        QVERIFY(BureauControl::setFeed(kOfficesPath, 200, officesFeed(tops, childrenEach)));

        HttpUtils().connUrlForIosInfoData(kAppConfigUrl);
        const JsonConfigObject &config = gJsonConfig();
        QVERIFY(config.noticeArray);
        QCOMPARE(config.noticeArray->size(), 10000);
        QCOMPARE(config.noticeArray->first()->tag, 1001);
        QCOMPARE(config.noticeArray->last()->tag, 11000);
        QCOMPARE(config.noticeArray->last()->title, QStringLiteral("通告 9999"));

        Json2PojoUtil::resetForTesting();
        Json2PojoUtil::taxlocationJson2Dic();
        const auto headers = Json2PojoUtil::taxLocHeaderTitleMutableArray();
        QVERIFY(headers);
        QCOMPARE(headers->size(), tops);
        qsizetype children = 0;
        for (const TaxLocationPtr &office : *headers)
            children += office->childArray->size();
        QCOMPARE(children, qsizetype(tops) * childrenEach);
        QVERIFY(Json2PojoUtil::taxLocationForIndex(QStringLiteral("100000")));
        QCOMPARE(Json2PojoUtil::taxLocationForIndex(QStringLiteral("100000"))->name, QStringLiteral("税务所 100000"));

        // The office list shows every district bureau and opens the last one whole.
        platform::Window window(QRect(0, 0, 320, 568));
        auto nav = std::make_shared<platform::NavigationController>(std::make_shared<platform::ViewController>());
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        auto list = std::make_shared<TaxInfoListViewController>();
        nav->pushViewController(list, false);
        QCOMPARE(list->tableView()->numberOfSections(), tops / 2);
        const int last = tops / 2 - 1;
        list->tableView()->setContentOffset(list->tableView()->rectForHeaderInSection(last).topLeft());
        QTRY_VERIFY(list->tableView()->headerViewForSection(last));
        auto *header = list->tableView()->headerViewForSection(last);
        QVERIFY(header);
        auto *button = header->findChild<QPushButton *>();
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(list->isSectionOpen(last));
        QCOMPARE(list->tableView()->numberOfRowsInSection(last), childrenEach);
        nav.reset();
        QLoggingCategory::setFilterRules(QString());
    }
};

LQ_PLATFORM_TEST_MAIN(TestFaults)

#include "tst_faults.moc"
