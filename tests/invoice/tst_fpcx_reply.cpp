/*
 * Tests FpcxReplyReader::read, which parses a JSON reply body, follows a list of object keys from
 * the root, and returns an FpcxReply with a stopped flag, a detail flag, the root-level fpdm and
 * fphm texts and a list of header lines with titles and colours. The walk cases check stopping on
 * a non-success result or an errMsg, line order taken from xssx, highlighting of entries that
 * start with @, and that malformed or wrongly typed JSON reads as absent. topLevelCodeAndNumber
 * checks the two root texts. A seeded fuzz loop checks that random trees and corrupted bytes never
 * break the stop and colour rules.
 */
#include "model/FpcxReplyReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// Highlight colour handed to read; highlighted lines carry it, and the fuzz loop shows other lines
// carry a null colour, printed as nothing after the bar.
const QString kBlue = QStringLiteral("428bca");
// Keys followed from the root: fpcxjg, then fpcxjgmx inside it, whose object holds xssx and the
// line values.
const QStringList kBasicPath = {QStringLiteral("fpcxjg"), QStringLiteral("fpcxjgmx")};
// The same walk one level deeper under all; a sibling fpcxjg at the root is then ignored.
const QStringList kQrPath = {QStringLiteral("all"), QStringLiteral("fpcxjg"), QStringLiteral("fpcxjgmx")};

// "title|colour", with "-" for an absent title, so absent and empty stay apart.
QStringList describe(const QList<TableHeaderObject> &lines)
{
    // A plain line titled x prints as "x|", and a highlighted one as "x|428bca".
    QStringList out;
    for (const TableHeaderObject &l : lines)
        out << (l.title.isNull() ? QStringLiteral("-") : l.title) + QLatin1Char('|') + l.color;
    return out;
}

// Wraps a literal as raw bytes so the rows read like reply bodies; nothing is parsed here.
QByteArray json(const char *text)
{
    return QByteArray(text);
}

} // namespace

class TestFpcxReply : public QObject
{
    Q_OBJECT
private slots:
    // content is the reply body, path the keys to follow, stopped and detail the expected flags,
    // lines the expected describe() output.
    void walk_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<QStringList>("lines");

        // xssx is split on ';' and each entry names the key whose value becomes a line, in that
        // order; an @ entry is looked up with the @ kept and gets kBlue, so the unmarked fpzt twin
        // is never read.
        QTest::newRow("lines in xssx order, @ highlighted")
            << json(R"({"fpcxjg":{"result":"success","errMsg":"","fpcxjgmx":{"result":"success","errMsg":"",
                 "sfwlfp_dm":"N","xssx":"@fpzt;kprq","kprq":"开票日期：2014-05-01","@fpzt":"发票状态：正常",
                 "fpzt":"unmarked twin"}}})")
            << kBasicPath << false << false
            << QStringList{QStringLiteral("发票状态：正常|428bca"), QStringLiteral("开票日期：2014-05-01|")};
        // Only a sfwlfp_dm of "Y" on the last node turns detailState on; lines are built the same
        // way.
        QTest::newRow("Y switches to detail")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"sfwlfp_dm":"Y","xssx":"a","a":"请输入金额"}}})") << kBasicPath << false
            << true << QStringList{QStringLiteral("请输入金额|")};
        // The match is case-sensitive, and a node without xssx gives no lines.
        QTest::newRow("lower-case y is the query state")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"sfwlfp_dm":"y"}}})") << kBasicPath << false << false << QStringList{};
        // A result other than "success" on any node along the path stops there with one kBlue line
        // holding that text; the deeper "Y" is never reached, so detailState stays false.
        QTest::newRow("result on first node ends the walk")
            << json(R"({"fpcxjg":{"result":"查无此票","fpcxjgmx":{"sfwlfp_dm":"Y","xssx":"a","a":"x"}}})")
            << kBasicPath << true << false << QStringList{QStringLiteral("查无此票|428bca")};
        // An empty result still differs from "success": one highlighted line with an empty, not
        // null, title.
        QTest::newRow("empty result is not success")
            << json(R"({"fpcxjg":{"result":"","fpcxjgmx":{"xssx":"a","a":"x"}}})") << kBasicPath << true << false
            << QStringList{QStringLiteral("|428bca")};
        // A non-empty errMsg stops the walk even beside a "success" result.
        QTest::newRow("errMsg on result node")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"result":"success","errMsg":"系统繁忙","xssx":"a","a":"x"}}})")
            << kBasicPath << true << false << QStringList{QStringLiteral("系统繁忙|428bca")};
        // With both on one node, the result text is shown.
        QTest::newRow("result wins over errMsg")
            << json(R"({"fpcxjg":{"result":"R","errMsg":"E"}})") << kBasicPath << true << false
            << QStringList{QStringLiteral("R|428bca")};
        // Only nodes on the path are checked; the root's result and errMsg are ignored.
        QTest::newRow("top-level result is not on the path")
            << json(R"({"result":"bad","errMsg":"bad","fpcxjg":{"fpcxjgmx":{"xssx":"a","a":"x"}}})") << kBasicPath
            << false << false << QStringList{QStringLiteral("x|")};
        QTest::newRow("qr path goes through all")
            << json(R"({"all":{"fpcxjg":{"fpcxjgmx":{"sfwlfp_dm":"Y","xssx":"a","a":"x"}}},
                 "fpcxjg":{"fpcxjgmx":{"xssx":"a","a":"wrong"}}})")
            << kQrPath << false << true << QStringList{QStringLiteral("x|")};
        // With no fpcxjg at the root there is nothing to read and both flags stay false.
        QTest::newRow("qr reply read on the basic path")
            << json(R"({"all":{"fpcxjg":{"fpcxjgmx":{"xssx":"a","a":"x"}}}})") << kBasicPath << false << false
            << QStringList{};
        // "a;;@" splits into a, an empty entry and @: the empty entry yields a null-titled line
        // even though a "" key exists, and a lone @ reads key "@" highlighted.
        QTest::newRow("empty entries give empty lines")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"xssx":"a;;@","a":"x","":"never","@":"at"}}})") << kBasicPath << false
            << false << QStringList{QStringLiteral("x|"), QStringLiteral("-|"), QStringLiteral("at|428bca")};
        // An empty xssx still splits into one empty entry, so one null-titled line.
        QTest::newRow("empty xssx gives one empty line")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"xssx":""}}})") << kBasicPath << false << false
            << QStringList{QStringLiteral("-|")};
        // A named key missing from the node still yields a line, with a null title and its colour
        // kept.
        QTest::newRow("named key missing from the node")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"xssx":"@gone;b","b":"y"}}})") << kBasicPath << false << false
            << QStringList{QStringLiteral("-|428bca"), QStringLiteral("y|")};
        // The path starts at the root, so a root-level fpcxjgmx alone gives nothing.
        QTest::newRow("missing middle node")
            << json(R"({"fpcxjgmx":{"xssx":"a","a":"x"}})") << kBasicPath << false << false << QStringList{};
        // Bodies that are not a JSON object give a default reply: not stopped, no detail, no
        // lines.
        QTest::newRow("not json") << json("<html>502</html>") << kBasicPath << false << false << QStringList{};
        QTest::newRow("empty content") << QByteArray() << kBasicPath << false << false << QStringList{};
        QTest::newRow("array at the top")
            << json(R"([{"fpcxjg":{"fpcxjgmx":{"xssx":"a","a":"x"}}}])") << kBasicPath << false << false
            << QStringList{};
        // Values of another kind read as absent.
        QTest::newRow("node that is a text")
            << json("{\"fpcxjg\":\"{}\"}") << kBasicPath << false << false << QStringList{};
        // Arrays are not searched for the next key.
        QTest::newRow("node that is an array")
            << json(R"({"fpcxjg":[{"fpcxjgmx":{"xssx":"a","a":"x"}}]})") << kBasicPath << false << false
            << QStringList{};
        // Only text values count as result or errMsg; a number, null or object does not stop.
        QTest::newRow("numeric result and errMsg do not stop")
            << json(R"({"fpcxjg":{"result":0,"errMsg":1,"fpcxjgmx":{"result":null,"errMsg":{"a":1},
                 "xssx":"a","a":"x"}}})")
            << kBasicPath << false << false << QStringList{QStringLiteral("x|")};
        // A non-text xssx gives no lines, while sfwlfp_dm on the same node is still read.
        QTest::newRow("xssx that is not a text")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"xssx":["a"],"a":"x","sfwlfp_dm":"Y"}}})") << kBasicPath << false << true
            << QStringList{};
        QTest::newRow("sfwlfp_dm that is not a text")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"sfwlfp_dm":true}}})") << kBasicPath << false << false << QStringList{};
        // Non-text values give null-titled lines; the lines themselves are kept.
        QTest::newRow("line values of other kinds")
            << json(R"({"fpcxjg":{"fpcxjgmx":{"xssx":"a;b;c","a":12.5,"b":null,"c":"ok"}}})") << kBasicPath << false
            << false << QStringList{QStringLiteral("-|"), QStringLiteral("-|"), QStringLiteral("ok|")};
    }

    void walk()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, path);
        QFETCH(bool, stopped);
        QFETCH(bool, detail);
        QFETCH(QStringList, lines);

        const FpcxReply reply = FpcxReplyReader::read(content, path, kBlue);
        QCOMPARE(reply.stopped, stopped);
        QCOMPARE(reply.detailState, detail);
        QCOMPARE(describe(reply.lines), lines);
    }

    // fpdm and fphm come from the root object only, whatever the path; QString() rows expect null
    // and "" rows expect empty, so the null-ness is compared on its own because QString equality
    // treats null and empty alike.
    void topLevelCodeAndNumber_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fpdm");
        QTest::addColumn<QString>("fphm");

        QTest::newRow("both") << json(R"({"fpdm":"144031400110","fphm":"01234567","all":{}})")
                              << QStringLiteral("144031400110") << QStringLiteral("01234567");
        // A stopped walk still carries them: they are read before the nodes.
        QTest::newRow("with a stopping result")
            << json(R"({"fpdm":"1","fphm":"2","all":{"result":"no"}})") << QStringLiteral("1") << QStringLiteral("2");
        QTest::newRow("only number") << json(R"({"fphm":"2"})") << QString() << QStringLiteral("2");
        QTest::newRow("empty texts") << json(R"({"fpdm":"","fphm":""})") << QStringLiteral("") << QStringLiteral("");
        // Numbers are not turned into text; they read as absent.
        QTest::newRow("numbers are absent") << json(R"({"fpdm":144031400110,"fphm":1234})") << QString() << QString();
        // Copies under all are not taken.
        QTest::newRow("nested only") << json(R"({"all":{"fpdm":"1","fphm":"2"}})") << QString() << QString();
        QTest::newRow("not json") << json("fpdm=1") << QString() << QString();
    }

    void topLevelCodeAndNumber()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fpdm);
        QFETCH(QString, fphm);

        const FpcxReply reply = FpcxReplyReader::read(content, kQrPath, kBlue);
        QCOMPARE(reply.fpdm.isNull(), fpdm.isNull());
        QCOMPARE(reply.fpdm, fpdm);
        QCOMPARE(reply.fphm.isNull(), fphm.isNull());
        QCOMPARE(reply.fphm, fphm);
    }

    // Random trees over the reply's own keys and every JSON kind, and random damage to a
    // good reply: the walk must hold its promises on all of them.
    void fuzzedRepliesKeepTheRules()
    {
        // A fixed seed makes every round repeat identically, so a failure can be reproduced.
        QRandomGenerator random(20140501);
        // Every key the reader looks at, plus a lone-@ style key and an empty key.
        const QStringList keys = {QStringLiteral("fpdm"),     QStringLiteral("fphm"),      QStringLiteral("all"),
                                  QStringLiteral("fpcxjg"),   QStringLiteral("fpcxjgmx"),  QStringLiteral("result"),
                                  QStringLiteral("errMsg"),   QStringLiteral("sfwlfp_dm"), QStringLiteral("xssx"),
                                  QStringLiteral("@a"),       QStringLiteral("a"),         QString()};
        // Texts that hit each branch: success, empty, Y, an xssx list with @ and empty entries,
        // and a lone separator.
        const QStringList texts = {QStringLiteral("success"), QStringLiteral(""),  QStringLiteral("Y"),
                                   QStringLiteral("@a;a;;b"), QStringLiteral(";"), QStringLiteral("失败")};
        // Past depth 3 the range 0..4 leaves out arrays (5) and objects (6), so recursion always
        // ends.
        std::function<QJsonValue(int)> value = [&](int depth) -> QJsonValue {
            switch (random.bounded(depth > 3 ? 5 : 7)) {
            case 0: return QJsonValue();
            case 1: return random.bounded(2) == 1;
            case 2: return random.bounded(100);
            case 3:
            case 4: return texts.at(random.bounded(texts.size()));
            case 5: return QJsonArray{value(depth + 1)};
            default: {
                QJsonObject object;
                const int n = random.bounded(6);
                for (int i = 0; i < n; ++i)
                    object.insert(keys.at(random.bounded(keys.size())), value(depth + 1));
                return object;
            }
            }
        };
        // A reply that walks cleanly on kQrPath to a Y node with one highlighted and one plain
        // line.
        const QByteArray good = R"({"fpdm":"1","all":{"fpcxjg":{"result":"success","fpcxjgmx":)"
                                R"({"sfwlfp_dm":"Y","xssx":"@a;a","@a":"x","a":"y"}}}})";
        // Even rounds build a random tree under one random root key plus all and fpcxjg; odd
        // rounds overwrite one to three random bytes of good.
        for (int round = 0; round < 3000; ++round) {
            QByteArray content;
            if (round % 2 == 0) {
                content = QJsonDocument(QJsonObject{{keys.at(random.bounded(keys.size())), value(0)},
                                                    {QStringLiteral("all"), value(0)},
                                                    {QStringLiteral("fpcxjg"), value(0)}})
                              .toJson(QJsonDocument::Compact);
            } else {
                content = good;
                for (int i = random.bounded(1, 4); i > 0; --i)
                    content[random.bounded(content.size())] = char(random.bounded(256));
            }
            for (const QStringList &path : {kBasicPath, kQrPath}) {
                const FpcxReply reply = FpcxReplyReader::read(content, path, kBlue);
                // A stopped reply must hold exactly one kBlue line and no detail state; every
                // line's colour is null or kBlue.
                if (reply.stopped) {
                    QCOMPARE(reply.lines.size(), 1);
                    QCOMPARE(reply.lines.first().color, kBlue);
                    QVERIFY(!reply.detailState);
                }
                for (const TableHeaderObject &l : reply.lines)
                    QVERIFY(l.color.isNull() || l.color == kBlue);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestFpcxReply)
#include "tst_fpcx_reply.moc"
