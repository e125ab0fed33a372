/*
 * Exercises the request and reply message types against hand-written wire bytes. Requests are
 * built through a builder, encoded with data() and read back with parseFromData. Replies are
 * decoded from byte strings whose fields may come in any order. Malformed or incomplete input
 * decodes to an empty result, which the rows compare as a bool. decodeReply serves tests that need
 * a reply and stops the whole run with qFatal if there is none.
 */
#include "service/PmpMessages.h"

#include <QtTest>

class TestMessages : public QObject
{
    Q_OBJECT

    static PmpResponsesMessage decodeReply(const QByteArray &bytes)
    {
        auto reply = PmpResponsesMessage::parseFromData(bytes);
        if (!reply)
            qFatal("reply did not decode");
        return *reply;
    }

private slots:
    // Each field is a tag, a length and the UTF-8 bytes. 0A is field 1 with wire type 2 (1 << 3 |
    // 2), and 03 is the length of "abc". Params and values are set to empty text and are still
    // written, as 12 00 and 1A 00.
    void requestEncodesToNineBytes()
    {
        const auto request = PmpRequestMessage::builder().setFuncId(QStringLiteral("abc"))
                                 .setParams(QStringLiteral("")).setValues(QStringLiteral("")).build();
        QVERIFY(request);
        QCOMPARE(request->data(), QByteArray::fromHex("0A 03 61 62 63 12 00 1A 00"));
        QCOMPARE(request->serializedSize(), 9);
    }

    // The length 200 needs two varint bytes. Its low seven bits, 0x48, with the continuation bit
    // give C8, and 200 >> 7 = 1 gives 01. The funcId "x" and params "p" hold no 0x1A byte, so the
    // first one found is the values tag.
    void longValueGetsTwoByteLength()
    {
        // 66 Chinese characters (3 bytes each) and 2 ASCII bytes: 200 bytes.
        const QString value = QString(66, QChar(0x7A0E)) + QStringLiteral("ab");
        const auto request = PmpRequestMessage::builder().setFuncId(QStringLiteral("x"))
                                 .setParams(QStringLiteral("p")).setValues(value).build();
        QVERIFY(request);
        const QByteArray bytes = request->data();
        const int at = bytes.indexOf('\x1A');
        QCOMPARE(bytes.mid(at, 3), QByteArray::fromHex("1AC801"));
        QCOMPARE(PmpRequestMessage::parseFromData(bytes)->values(), value);
    }

    // build gives nothing unless funcId, params and values are all set, and clearValues undoes an
    // earlier setValues.
    void builderWithoutAllFieldsFails()
    {
        QVERIFY(!PmpRequestMessage::builder().setFuncId(QStringLiteral("a")).build());
        QVERIFY(!PmpRequestMessage::builder().setFuncId(QStringLiteral("a")).setParams(QStringLiteral(""))
                     .setValues(QStringLiteral("")).clearValues().build());
    }

    void decodeCases_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("returnCode");
        QTest::addColumn<QString>("businessContent");
        // 1:"00" 2:"ok" 3:"{}"
        const QByteArray f1 = QByteArray::fromHex("0A023030");
        const QByteArray f2 = QByteArray::fromHex("12026F6B");
        const QByteArray f3 = QByteArray::fromHex("1A027B7D");
        QTest::newRow("in order") << f1 + f2 + f3 << true << "00" << "{}";
        QTest::newRow("order 3-1-2") << f3 + f1 + f2 << true << "00" << "{}";
        QTest::newRow("field 1 twice keeps the last")
            << f1 + f2 + f3 + QByteArray::fromHex("0A023939") << true << "99" << "{}";
        // 0x22 is field 4 with wire type 2, and 0x28 is field 5 as a varint (96 01 is 150). The
        // decoder must skip both and keep the known fields around them.
        QTest::newRow("unknown field 4 is skipped") << f1 + f2 + QByteArray::fromHex("2203787878") + f3 << true << "00" << "{}";
        QTest::newRow("unknown varint field 5") << f1 + QByteArray::fromHex("28 96 01") + f2 + f3 << true << "00" << "{}";
        // Field 2 is required, so the same bytes without it fail. Also failing: an empty input, a
        // length of 5 with one byte left, field number 0, and wire type 7 in 0x0F.
        QTest::newRow("missing returnMsg") << f1 + f3 << false << "" << "";
        QTest::newRow("zero bytes") << QByteArray() << false << "" << "";
        QTest::newRow("truncated inside a field") << f1 + f2 + QByteArray::fromHex("1A057B") << false << "" << "";
        QTest::newRow("zero tag") << f1 + QByteArray(1, '\0') + f2 + f3 << false << "" << "";
        QTest::newRow("wire type 7") << f1 + f2 + f3 + QByteArray::fromHex("0F") << false << "" << "";
        // Ten 0xFF bytes keep the continuation bit set, so the closing 01 is an eleventh byte.
        QTest::newRow("varint longer than ten bytes")
            << f1 + f2 + f3 + QByteArray::fromHex("28FFFFFFFFFFFFFFFFFFFF01") << false << "" << "";
    }

    void decodeCases()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, decodes);
        const auto reply = PmpResponsesMessage::parseFromData(bytes);
        QCOMPARE(bool(reply), decodes);
        // Expected strings are fetched only for rows that decode; failing rows carry empty
        // placeholders.
        if (decodes) {
            QFETCH(QString, returnCode);
            QFETCH(QString, businessContent);
            QCOMPARE(reply->returnCode(), returnCode);
            QCOMPARE(reply->businessContent(), businessContent);
        }
    }

    // The 3-1-2 input comes back as 1-2-3, so data() encodes from the decoded fields rather than
    // echoing the input bytes.
    void reencodingWritesFieldOrder()
    {
        const QByteArray f1 = QByteArray::fromHex("0A023030");
        const QByteArray f2 = QByteArray::fromHex("12026F6B");
        const QByteArray f3 = QByteArray::fromHex("1A027B7D");
        const PmpResponsesMessage reply = decodeReply(f3 + f1 + f2);
        QCOMPARE(reply.data(), f1 + f2 + f3);
    }

    // A present field whose bytes are not UTF-8 reads as a null string, so it can never compare
    // equal to a success code such as "00" or "0".
    void invalidUtf8ReadsAsNoText()
    {
        // returnCode holds the bytes 0x30 0xFF: not UTF-8.
        const QByteArray bytes = QByteArray::fromHex("0A0230FF") + QByteArray::fromHex("1200") + QByteArray::fromHex("1A00");
        const PmpResponsesMessage reply = decodeReply(bytes);
        QVERIFY(reply.hasReturnCode());
        QVERIFY(reply.returnCode().isNull());
        QVERIFY(reply.returnCode() != QLatin1String("00"));
        QVERIFY(reply.returnCode() != QLatin1String("0"));
    }

    void chineseRoundTrip()
    {
        const QString text = QStringLiteral("岚桥地税;发票");
        const auto request = PmpRequestMessage::builder().setFuncId(QStringLiteral("zrr_login"))
                                 .setParams(text).setValues(text).build();
        const auto decoded = PmpRequestMessage::parseFromData(request->data());
        QVERIFY(decoded);
        QCOMPARE(decoded->params(), text);
        QVERIFY(*decoded == *request);
    }
};

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
