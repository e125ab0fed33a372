/*
 * Checks how replies from the bureau are read. BusinessReply::fromContent or fromResponse parses
 * the MESSAGEINFO envelope into a return code, a message, an optional detail and an SMS code.
 * ReplyDetail splits the XSSX text into list names and finds each list's field keys, labels and
 * title under keys built by perListKey. ReplyList and ReplyRow then give out rows and text values.
 * The data-driven cases feed malformed JSON, wrong value kinds and out-of-range indexes, and they
 * expect empty results and null strings rather than failures. valueKinds also holds several other
 * JSON readers to the same text rule.
 */
#include "common/LogCapture.h"
#include "model/FormReplyGate.h"
#include "model/FpcxReplyReader.h"
#include "model/Json2PojoUtil.h"
#include "model/JsonConfigObject.h"
#include "model/ReplyReaders.h"
#include "model/TaxOfficeFinder.h"
#include "service/HttpUtils.h"
#include "service/PmpMessages.h"

#include <QtTest>

namespace {
// Decodes the literal as UTF-8 so that the non-ASCII labels in the test data compare equal to the
// strings the readers produce.
QString fromUtf8(const char *text)
{
    return QString::fromUtf8(text);
}

// A list reply with two lists whose keys come in another order inside rows and labels.
const char *const kTwoLists = R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000","RTNMSG":"成功",
  "DTAILINFO":{"XSSX":"JBXX;DLXX","XSSX_CH":{"DLXX":"登录信息","JBXX":"基本信息"},
    "XSSX_JBXX":"XM;GRSBH;SFZH","XSSX_CH_JBXX":{"SFZH":"身份证号","XM":"姓名","GRSBH":"个人识别号"},
    "JBXX":[{"SFZH":"110","GRSBH":"G1","XM":"张三","EXTRA":"x"},{"XM":"李四"}],
    "XSSX_DLXX":"DLTXID;MY","XSSX_CH_DLXX":{"DLTXID":"登录id"},
    "DLXX":[{"DLTXID":"D1","MY":"M1"}]}}})";
} // namespace

class TestReplies : public QObject
{
    Q_OBJECT
private slots:
    // A null QString column means the reader must return null. An empty QStringLiteral means a
    // text that is present but empty, and the test tells the two apart.
    void envelope_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("hasInfo");
        QTest::addColumn<QString>("rtnCode");
        QTest::addColumn<QString>("rtnMsg");

        QTest::newRow("success") << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"00","RTNMSG":"ok"}})")
                                 << true << QStringLiteral("00") << QStringLiteral("ok");
        QTest::newRow("empty message") << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"E1","RTNMSG":""}})")
                                       << true << QStringLiteral("E1") << QStringLiteral("");
        // Text that is not JSON, empty text, a top-level array, a MESSAGEINFO that is not an
        // object and a lowercase key all count as having no envelope.
        QTest::newRow("not json") << QStringLiteral("<html>oops</html>") << false << QString() << QString();
        QTest::newRow("empty text") << QString() << false << QString() << QString();
        QTest::newRow("top is array") << QStringLiteral(R"([{"MESSAGEINFO":{"RTNCODE":"00"}}])")
                                      << false << QString() << QString();
        QTest::newRow("info not object") << QStringLiteral(R"({"MESSAGEINFO":"00"})")
                                         << false << QString() << QString();
        // MESSAGEINFO exists here, so hasInfo is true. A numeric code, an array message and a null
        // code are not texts, so each reads as null.
        QTest::newRow("code is number") << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":0,"RTNMSG":["x"]}})")
                                        << true << QString() << QString();
        QTest::newRow("code is null") << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":null}})")
                                      << true << QString() << QString();
        QTest::newRow("key case matters") << QStringLiteral(R"({"messageinfo":{"RTNCODE":"00"}})")
                                          << false << QString() << QString();
    }

    void envelope()
    {
        QFETCH(QString, content);
        QFETCH(bool, hasInfo);
        QFETCH(QString, rtnCode);
        QFETCH(QString, rtnMsg);
        const BusinessReply reply = BusinessReply::fromContent(content);
        QCOMPARE(reply.hasMessageInfo(), hasInfo);
        QCOMPARE(reply.rtnCode(), rtnCode);
        // Nullness is compared on its own because QCOMPARE treats a null and an empty QString as
        // equal. The readers keep an absent value (null) apart from an empty text.
        QCOMPARE(reply.rtnCode().isNull(), rtnCode.isNull());
        QCOMPARE(reply.rtnMsg(), rtnMsg);
        QCOMPARE(reply.rtnMsg().isNull(), rtnMsg.isNull());
        // None of these envelopes carries DTAILINFO or MESSAGELIST. So the detail has zero lists,
        // listAt(0) still returns a list with no rows, and there is no SMS code.
        QVERIFY(!reply.hasDetail());
        QCOMPARE(reply.detail().listCount(), 0);
        QVERIFY(!reply.detail().listAt(0).hasRows());
        QVERIFY(!reply.smsCode());
    }

    void fromResponseReadsBusinessContent()
    {
        // The response's own return code is "00", but the reply's code must come from the
        // MESSAGEINFO inside the business content, which is ZRR0000.
        const auto response = PmpResponsesMessage::builder().setReturnCode(QStringLiteral("00"))
                                  .setReturnMsg(QString()).setBusinessContent(fromUtf8(kTwoLists)).build();
        QVERIFY(response);
        const BusinessReply reply = BusinessReply::fromResponse(*response);
        QCOMPARE(reply.rtnCode(), QStringLiteral("ZRR0000"));
        QCOMPARE(reply.rtnMsg(), fromUtf8("成功"));
    }

    void listReplyInFieldKeyOrder()
    {
        const ReplyDetail detail = BusinessReply::fromContent(fromUtf8(kTwoLists)).detail();
        // The list order follows the XSSX text (JBXX, then DLXX). It does not follow XSSX_CH,
        // whose keys list DLXX first.
        QCOMPARE(detail.listNames(), QStringList({QStringLiteral("JBXX"), QStringLiteral("DLXX")}));

        const ReplyList first = detail.listAt(0);
        QCOMPARE(first.name(), QStringLiteral("JBXX"));
        QCOMPARE(first.title(), fromUtf8("基本信息"));
        // The field keys come from the XSSX_JBXX text split at ";", giving XM, GRSBH, SFZH. The
        // row and the label object both put SFZH first, and that order is not used.
        QCOMPARE(first.fieldKeys(), QStringList({QStringLiteral("XM"), QStringLiteral("GRSBH"), QStringLiteral("SFZH")}));
        QCOMPARE(first.rows().size(), 2);
        // fields() walks the field keys in order and pairs each key with its label and its row
        // value. EXTRA is not a field key, so it is left out and the count stays 3.
        const QList<ReplyField> fields = first.fields(first.row(0));
        QCOMPARE(fields.size(), 3);
        QCOMPARE(fields.at(0).label, fromUtf8("姓名"));
        QCOMPARE(fields.at(0).value, fromUtf8("张三"));
        QCOMPARE(fields.at(2).key, QStringLiteral("SFZH"));
        QCOMPARE(fields.at(2).value, QStringLiteral("110"));
        // Keys outside the field keys are still readable by name.
        QCOMPARE(first.row(0).value(QStringLiteral("EXTRA")), QStringLiteral("x"));
        // A row lacking a field key has no value for it; a field key without label has none.
        QVERIFY(first.row(1).value(QStringLiteral("GRSBH")).isNull());
        // DLXX has the field keys DLTXID and MY but a label only for DLTXID. So field 1 (MY)
        // carries the row value M1 and a null label.
        const ReplyList second = detail.listAt(1);
        QVERIFY(second.hasLabel(QStringLiteral("DLTXID")));
        QVERIFY(!second.hasLabel(QStringLiteral("MY")));
        QCOMPARE(second.fields(second.row(0)).at(1).value, QStringLiteral("M1"));
        QVERIFY(second.fields(second.row(0)).at(1).label.isNull());
        // Past the named lists and past the rows: lists and rows without anything.
        QVERIFY(!detail.listAt(2).hasRows());
        // A negative index acts like one past the end: the list comes back with no rows.
        QVERIFY(!detail.listAt(-1).hasRows());
        // row(5) on a one-row list returns an empty row, whose values are all null.
        QVERIFY(second.row(5).value(QStringLiteral("DLTXID")).isNull());
    }

    // Only the XSSX_JBXX text changes, to GRSBH;XM;SFZH. Values and labels follow their keys, so
    // field 0 becomes GRSBH with G1, and field 1 carries the label of XM.
    void swappedFieldKeysSwapFields()
    {
        QString content = fromUtf8(kTwoLists);
        content.replace(QStringLiteral("\"XM;GRSBH;SFZH\""), QStringLiteral("\"GRSBH;XM;SFZH\""));
        const ReplyList list = BusinessReply::fromContent(content).detail().listAt(0);
        const QList<ReplyField> fields = list.fields(list.row(0));
        QCOMPARE(fields.at(0).key, QStringLiteral("GRSBH"));
        QCOMPARE(fields.at(0).value, QStringLiteral("G1"));
        QCOMPARE(fields.at(1).label, fromUtf8("姓名"));
    }

    // The xssx column is spliced raw into DTAILINFO as a JSON fragment. Splitting on ";" keeps
    // empty pieces and spaces, so "A;" gives A and an empty name, and " A;B " keeps its spaces. A
    // null or an array gives no lists.
    void splittingKeepsPieces_data()
    {
        QTest::addColumn<QString>("xssx");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one list") << QStringLiteral("\"A\"") << QStringList({QStringLiteral("A")});
        QTest::newRow("empty text names one empty list") << QStringLiteral("\"\"") << QStringList({QString()});
        QTest::newRow("trailing separator") << QStringLiteral("\"A;\"") << QStringList({QStringLiteral("A"), QString()});
        QTest::newRow("no trimming") << QStringLiteral("\" A;B \"") << QStringList({QStringLiteral(" A"), QStringLiteral("B ")});
        QTest::newRow("absent") << QStringLiteral("null") << QStringList();
        QTest::newRow("wrong kind") << QStringLiteral("[\"A\"]") << QStringList();
    }

    void splittingKeepsPieces()
    {
        QFETCH(QString, xssx);
        QFETCH(QStringList, names);
        const QString content = QStringLiteral(R"({"MESSAGEINFO":{"DTAILINFO":{"XSSX":%1}}})").arg(xssx);
        const ReplyDetail detail = BusinessReply::fromContent(content).detail();
        QCOMPARE(detail.listNames(), names);
        // listCount must agree with listNames, empty names included.
        QCOMPARE(detail.listCount(), names.size());
    }

    void perListKeys()
    {
        // perListKey joins the prefix and the list name with "_" as plain text. A "%1" in the name
        // is not treated as a placeholder, so XSSX with %1x gives XSSX_%1x.
        QCOMPARE(ReplyDetail::perListKey(QStringLiteral("XSSX"), QStringLiteral("A")), QStringLiteral("XSSX_A"));
        QCOMPARE(ReplyDetail::perListKey(QStringLiteral("XSSX_CH"), QStringLiteral("B")), QStringLiteral("XSSX_CH_B"));
        QCOMPARE(ReplyDetail::perListKey(QStringLiteral("XSSX"), QStringLiteral("%1x")), QStringLiteral("XSSX_%1x"));
        // An empty list name still forms its keys, and an empty field-key text is one empty key.
        const ReplyList list = ReplyDetail(QJsonDocument::fromJson(
            R"({"XSSX":"","XSSX_":"","XSSX_CH_":{"":"空"},"":[{"":"v"}]})").object()).listAt(0);
        // With an empty list name the keys become XSSX_, XSSX_CH_ and the empty key itself. The
        // empty field-key text splits into one empty key, and that key's label and row value are
        // found under "".
        QCOMPARE(list.fieldKeys(), QStringList({QString()}));
        QCOMPARE(list.fields(list.row(0)).at(0).label, fromUtf8("空"));
        QCOMPARE(list.fields(list.row(0)).at(0).value, QStringLiteral("v"));
    }

    // Each row puts one value of the wrong JSON kind into an otherwise small detail for list A.
    // The reader must treat that part as absent and still keep the parts that are well formed.
    void wrongKindsReadAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("detail");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("hasFieldKeys");
        QTest::addColumn<bool>("hasLabel");
        QTest::addColumn<bool>("hasTitle");

        QTest::newRow("all well") << QByteArray(R"({"XSSX":"A","XSSX_CH":{"A":"t"},"XSSX_A":"K","XSSX_CH_A":{"K":"k"},"A":[{"K":"v"}]})")
                                  << 1 << true << true << true;
        QTest::newRow("rows not an array") << QByteArray(R"({"XSSX":"A","XSSX_A":"K","A":{"K":"v"}})")
                                           << 0 << true << false << false;
        QTest::newRow("rows absent") << QByteArray(R"({"XSSX":"A","XSSX_A":"K"})") << 0 << true << false << false;
        // Of the four array items only the object counts as a row, so rows is 1. There is no
        // XSSX_A here, so the list has no field keys.
        QTest::newRow("rows that are not objects") << QByteArray(R"({"XSSX":"A","A":["v",3,null,{"K":"v"}]})")
                                                   << 1 << false << false << false;
        // XSSX_A given as an array reads as having no field keys, yet the row is still loaded.
        QTest::newRow("field keys not a text") << QByteArray(R"({"XSSX":"A","XSSX_A":["K"],"A":[{"K":"v"}]})")
                                               << 1 << false << false << false;
        QTest::newRow("labels not an object") << QByteArray(R"({"XSSX":"A","XSSX_A":"K","XSSX_CH_A":"k","A":[]})")
                                              << 0 << true << false << false;
        QTest::newRow("label not a text") << QByteArray(R"({"XSSX":"A","XSSX_A":"K","XSSX_CH_A":{"K":1},"A":[]})")
                                          << 0 << true << false << false;
        // A text where the title object belongs, or an object where a title text belongs, both
        // give a null title.
        QTest::newRow("titles not an object") << QByteArray(R"({"XSSX":"A","XSSX_CH":"t","XSSX_A":"K","A":[]})")
                                              << 0 << true << false << false;
        QTest::newRow("title not a text") << QByteArray(R"({"XSSX":"A","XSSX_CH":{"A":{}},"XSSX_A":"K","A":[]})")
                                          << 0 << true << false << false;
    }

    void wrongKindsReadAsAbsent()
    {
        QFETCH(QByteArray, detail);
        QFETCH(int, rows);
        QFETCH(bool, hasFieldKeys);
        QFETCH(bool, hasLabel);
        QFETCH(bool, hasTitle);
        const QString content = QStringLiteral(R"({"MESSAGEINFO":{"DTAILINFO":%1}})").arg(QString::fromUtf8(detail));
        const ReplyList list = BusinessReply::fromContent(content).detail().listAt(0);
        QCOMPARE(list.name(), QStringLiteral("A"));
        QCOMPARE(list.rows().size(), rows);
        QCOMPARE(list.hasFieldKeys(), hasFieldKeys);
        QCOMPARE(list.hasLabel(QStringLiteral("K")), hasLabel);
        // title() returns null when there is no title, so its non-nullness stands for hasTitle.
        QCOMPARE(!list.title().isNull(), hasTitle);
        // Row content is checked only for the cases that yield a row.
        if (rows)
            QCOMPARE(list.row(0).value(QStringLiteral("K")), QStringLiteral("v"));
    }

    void valueKinds_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("expected");
        // Each value is a raw JSON fragment. Only a JSON string yields text, and the empty string
        // counts. A number, null, a bool, an object or an array each reads as a null QString.
        QTest::newRow("text") << QByteArray("\"v\"") << QStringLiteral("v");
        QTest::newRow("empty text") << QByteArray("\"\"") << QStringLiteral("");
        QTest::newRow("number") << QByteArray("12") << QString();
        QTest::newRow("null") << QByteArray("null") << QString();
        QTest::newRow("bool") << QByteArray("true") << QString();
        QTest::newRow("object") << QByteArray("{}") << QString();
        QTest::newRow("list") << QByteArray("[\"v\"]") << QString();
    }

    void valueKinds()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, expected);
        const ReplyRow row(QJsonDocument::fromJson("{\"K\":" + value + "}").object());
        QCOMPARE(row.value(QStringLiteral("K")), expected);
        QCOMPARE(row.value(QStringLiteral("K")).isNull(), expected.isNull());
        // hasValue is true exactly when value() is non-null, so an empty text counts as present.
        QCOMPARE(row.hasValue(QStringLiteral("K")), !expected.isNull());

        // Every other reader of the bureau's JSON takes a text the same way.
        LogCapture quiet;
        // Both equal text and equal nullness are required, because QString's == alone does not
        // tell null from empty.
        const auto same = [&expected](const QString &read) { return read == expected && read.isNull() == expected.isNull(); };
        QVERIFY(same(BusinessReply::fromContent(QString::fromUtf8("{\"MESSAGEINFO\":{\"RTNMSG\":" + value + "}}")).rtnMsg()));
        // FpcxReplyReader::read takes raw bytes, and its fpdm field must follow the same rule.
        QVERIFY(same(FpcxReplyReader::read("{\"fpdm\":" + value + "}", {}, QString()).fpdm));
        const auto request = PmpRequestMessage::builder().setFuncId(QStringLiteral("zrr_login")).setParams({})
                                 .setValues({}).build();
        // The inner return code is E1, and the gate's tipText for this request and response is
        // compared with the RTNMSG rule.
        const auto response = PmpResponsesMessage::builder().setReturnCode(QStringLiteral("00")).setReturnMsg({})
                                  .setBusinessContent(QString::fromUtf8("{\"MESSAGEINFO\":{\"RTNCODE\":\"E1\",\"RTNMSG\":"
                                                                        + value + "}}")).build();
        QVERIFY(same(evaluateFormReplyGate(*request, *response).tipText));
        // connUrlForIosNoticeData fills gJsonConfig().noticeArray as a side effect, and the first
        // notice's title is read back from there.
        HttpUtils().connUrlForIosNoticeData(QString::fromUtf8("{\"messages\":[{\"title\":" + value + "}]}"));
        QVERIFY(same(gJsonConfig().noticeArray->first()->title));
        const QString feed = QString::fromUtf8("{\"taxlocation\":[{\"index\":\"A\",\"parent\":\"0\",\"name\":" + value + "}]}");
        // findTaxOffice looks up index A in the feed text, and the name of the entry it finds must
        // follow the rule.
        QVERIFY(same(findTaxOffice(feed, QStringLiteral("A"))->name));
        // Json2PojoUtil keeps state between calls. It is reset before the feed is put into
        // gJsonConfig().taxLoc and parsed, and reset again afterwards so that later rows and tests
        // do not see this entry.
        Json2PojoUtil::resetForTesting();
        gJsonConfig().taxLoc = feed;
        Json2PojoUtil::taxlocationJson2Dic();
        QVERIFY(same(Json2PojoUtil::taxLocationForIndex(QStringLiteral("A"))->name));
        Json2PojoUtil::resetForTesting();
    }

    // schoolList is found by the fixed name MSGLIST0, not through XSSX. Here XSSX names OTHER and
    // MSGLIST1, yet the list read is MSGLIST0, with its own XSSX_MSGLIST0 keys and
    // XSSX_CH_MSGLIST0 labels.
    void schoolListByNameOnly()
    {
        const QString content = QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"NSRXX0000","DTAILINFO":{
            "XSSX":"OTHER;MSGLIST1","OTHER":[{"K":"o"}],
            "XSSX_MSGLIST0":"DLTXID;XYXH","XSSX_CH_MSGLIST0":{"XYXH":"学员序号"},
            "MSGLIST0":[{"DLTXID":"D1","XYXH":"X1"},{"DLTXID":"D2","XYXH":"X2"}]}}})");
        const ReplyDetail detail = BusinessReply::fromContent(content).detail();
        const ReplyList school = detail.schoolList();
        QCOMPARE(school.name(), QStringLiteral("MSGLIST0"));
        QCOMPARE(school.fieldKeys(), QStringList({QStringLiteral("DLTXID"), QStringLiteral("XYXH")}));
        QCOMPARE(school.rows().size(), 2);
        QCOMPARE(school.rows().constLast().value(QStringLiteral("XYXH")), QStringLiteral("X2"));
        QCOMPARE(school.label(QStringLiteral("XYXH")), fromUtf8("学员序号"));
        // There is no XSSX_CH in this reply, so the school list has no title.
        QVERIFY(school.title().isNull());
        // The names in "XSSX" do not matter to it, and a reply without it has no rows.
        QCOMPARE(detail.listNames().size(), 2);
        // A MESSAGEINFO without DTAILINFO gives a school list with no rows.
        QVERIFY(!BusinessReply::fromContent(QStringLiteral(R"({"MESSAGEINFO":{}})")).detail().schoolList().hasRows());
    }

    // The list column is spliced raw as MESSAGELIST. The code comes from the last object row, and
    // items that are not objects are skipped. So two rows give 222222 and ID2, and a last row
    // without YZMOBJID gives a null id rather than ID1 from the row before.
    void smsCodeLastRowWins_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("yzm");
        QTest::addColumn<QString>("yzmObjId");
        QTest::newRow("one row") << QByteArray(R"([{"YZM":"123456","YZMOBJID":"ID1"}])")
                                 << true << QStringLiteral("123456") << QStringLiteral("ID1");
        QTest::newRow("two rows") << QByteArray(R"([{"YZM":"111111","YZMOBJID":"ID1"},{"YZMOBJID":"ID2","YZM":"222222"}])")
                                  << true << QStringLiteral("222222") << QStringLiteral("ID2");
        QTest::newRow("last row lacks the id") << QByteArray(R"([{"YZM":"1","YZMOBJID":"ID1"},{"YZM":"2"}])")
                                               << true << QStringLiteral("2") << QString();
        QTest::newRow("non-object rows left out") << QByteArray(R"([{"YZM":"1","YZMOBJID":"ID1"},"x",7])")
                                                  << true << QStringLiteral("1") << QStringLiteral("ID1");
        // A numeric YZM still yields a code, with a null yzm beside the id.
        QTest::newRow("code is a number") << QByteArray(R"([{"YZM":123456,"YZMOBJID":"ID1"}])")
                                          << true << QString() << QStringLiteral("ID1");
        // An empty array, or an object where the array belongs, yields no code at all.
        QTest::newRow("no rows") << QByteArray("[]") << false << QString() << QString();
        QTest::newRow("not a list") << QByteArray(R"({"YZM":"1"})") << false << QString() << QString();
    }

    void smsCodeLastRowWins()
    {
        QFETCH(QByteArray, list);
        QFETCH(bool, present);
        QFETCH(QString, yzm);
        QFETCH(QString, yzmObjId);
        const QString content = QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"00","MESSAGELIST":%1}})")
                                    .arg(QString::fromUtf8(list));
        const auto code = BusinessReply::fromContent(content).smsCode();
        // Presence is checked first, and the fields are compared only when a code exists.
        QCOMPARE(bool(code), present);
        if (!code)
            return;
        QCOMPARE(code->yzm, yzm);
        QCOMPARE(code->yzm.isNull(), yzm.isNull());
        QCOMPARE(code->yzmObjId, yzmObjId);
        QCOMPARE(code->yzmObjId.isNull(), yzmObjId.isNull());
    }
};

// Runs the tests under a non-GUI application object.
QTEST_GUILESS_MAIN(TestReplies)
#include "tst_replies.moc"
