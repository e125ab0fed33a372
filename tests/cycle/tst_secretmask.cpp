/*
 * Tests the secret masker through its three entry points: request values paired with parameter
 * names, parsed JSON trees, and raw reply text. Most slots are data-driven and pair an input with
 * the exact value or text expected back. Other slots check outcomes rather than exact output: a
 * scan that runs out of budget hides everything left, masking time grows with text length, and the
 * text scan agrees with the tree walk. ReplyWriter draws random replies that still parse from a
 * fixed seed, so the agreement test sees the same 3000 texts on every run. The timing helpers read
 * this thread's processor clock, so time spent waiting on other work stays out of the measured
 * ratio.
 */
#include "common/CostlyReplyTexts.h"
#include "service/SecretMask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QtTest>

#include <ctime>
#include <malloc.h>

namespace {

// A JSON text as a server might write it: names the masker looks for, written as they are or
// escaped, among others, and values of every kind, spaced in the ways the reply parser reads.
class ReplyWriter
{
public:
    // The fixed seed makes every run draw the same sequence of replies, so a failing text comes
    // back at the same loop position each time.
    explicit ReplyWriter(quint32 seed) : _random(seed) {}

    // The buffer is cleared before each reply. The top level is an object or an array with even
    // odds. A top-level array starts with underIdName false, so its values count as being under no
    // id name.
    QString reply()
    {
        _text.clear();
        if (pick(2))
            writeObject(0);
        else
            writeArray(0, false);
        return _text;
    }

private:
    // bounded(count) excludes its upper bound, so the result lies in 0..count-1. For example,
    // pick(2) is a coin toss between 0 and 1.
    int pick(int count) { return int(_random.bounded(count)); }

    void space()
    {
        // Two of the five entries are empty, so "no spacing" comes up twice as often as any single
        // kind. Every other entry uses only characters that JSON allows between tokens.
        static const QStringList spaces{QString(), QString(), QStringLiteral(" "), QStringLiteral("\n\t "),
                                        QStringLiteral("\r\n")};
        _text += spaces.at(pick(int(spaces.size())));
    }

    void writeName()
    {
        static const QStringList names{QStringLiteral("pwd"),
                                       QStringLiteral("GRPASSWORD"),
                                       QStringLiteral("登录mima"),
                                       QStringLiteral("MY"),
                                       QStringLiteral("myx"),
                                       QStringLiteral("yzm"),
                                       QStringLiteral("dltxid"),
                                       QStringLiteral("SFZH"),
                                       QStringLiteral("zjhm"),
                                       QStringLiteral("GrSbH"),
                                       QStringLiteral("user"),
                                       QStringLiteral("users"),
                                       QStringLiteral("XM"),
                                       QStringLiteral("ROWS"),
                                       QStringLiteral("N"),
                                       QStringLiteral("证件号码"),
                                       QStringLiteral("\\u0070wd"),
                                       QStringLiteral("\\u0053FZH"),
                                       QStringLiteral("S\\u0046ZH\\u0020"),
                                       QStringLiteral("a_name_longer_than_thirty_two_characters_pwd"),
                                       QStringLiteral("a_name_longer_than_thirty_two_characters_sfzh")};
        // The name goes in exactly as listed, so its escapes reach the parser raw, followed by
        // optional spacing on both sides of the colon.
        _text += u'"' + names.at(pick(int(names.size()))) + u'"';
        space();
        _text += u':';
        space();
    }

    void writeString()
    {
        // The pieces include JSON escapes (among them a surrogate-pair escape), id-like digit
        // runs, and brackets, commas and colons inside a string. A text scanner must not read
        // those characters as structure.
        static const QStringList pieces{QStringLiteral("370202198801011234"),
                                        QStringLiteral("9137"),
                                        QStringLiteral("MA3C4T2X1Q"),
                                        QStringLiteral("李"),
                                        QStringLiteral("x"),
                                        QStringLiteral("\\\""),
                                        QStringLiteral("\\\\"),
                                        QStringLiteral("\\n"),
                                        QStringLiteral("\\u00e9"),
                                        QStringLiteral("\\u0033"),
                                        QStringLiteral("\\/"),
                                        QStringLiteral("\\ud83d\\ude00"),
                                        QStringLiteral("[{,:}]")};
        _text += u'"';
        // A string holds zero to three pieces, so empty strings occur too.
        for (int count = pick(4); count > 0; --count)
            _text += pieces.at(pick(int(pieces.size())));
        _text += u'"';
    }

    void writeNumber(bool idNumber)
    {
        // An id number the walk writes back as it was written: an integer a double holds exactly.
        QString digits = QString::number(1 + pick(9));
        // The leading digit is 1 to 9, so there are no leading zeros. Under an id name, at most 14
        // more digits follow, giving 15 digits at most. That is below 2^53, where a double still
        // holds every integer exactly. Other numbers can reach 22 digits, because the walk and the
        // scan both keep them unchanged.
        for (int count = pick(idNumber ? 15 : 22); count > 0; --count)
            digits += QChar(u'0' + pick(10));
        // About one number in four is negative.
        if (pick(4) == 0)
            digits.prepend(u'-');
        // Only numbers outside id names get a fraction or an exponent. Id numbers stay plain
        // integers whose digits the walk can reproduce.
        if (!idNumber && pick(3) == 0)
            digits += pick(2) ? QStringLiteral(".5") : QStringLiteral("e-3");
        _text += digits;
    }

    void writeValue(int depth, bool underIdName)
    {
        // Below depth 4, cases 5 and 6 can nest an object or a list. From depth 4 on, only the
        // first five cases are drawn, so the recursion always ends.
        switch (pick(depth < 4 ? 7 : 5)) {
        case 0:
        case 1:
            writeString();
            break;
        case 2:
            writeNumber(underIdName);
            break;
        case 3:
            // The value is null one time in three, otherwise true or false with even odds.
            _text += pick(3) == 0 ? QStringLiteral("null") : pick(2) ? QStringLiteral("true") : QStringLiteral("false");
            break;
        case 4:
            writeNumber(underIdName);
            break;
        case 5:
            writeObject(depth + 1);
            break;
        default:
            // A list passes underIdName on to its elements, so values nested in lists under an id
            // name keep the flag at any depth of lists. An object resets the flag for each of its
            // own keys.
            writeArray(depth + 1, underIdName);
            break;
        }
    }

    void writeObject(int depth)
    {
        _text += u'{';
        space();
        // An object gets zero to four members. Zero members gives an empty object, possibly with
        // spacing inside.
        for (int i = 0, count = pick(5); i < count; ++i) {
            if (i > 0) {
                _text += u',';
                space();
            }
            // The name is cut from the text as written, quotes and escapes included. The checks
            // below therefore see the raw form.
            const qsizetype nameAt = _text.size();
            writeName();
            const QString name = _text.sliced(nameAt);
            const bool idName = name.contains(QStringLiteral("FZH"), Qt::CaseInsensitive)
                || name.contains(QStringLiteral("zjhm")) || name.contains(QStringLiteral("GrSbH"))
                || name.contains(QStringLiteral("\"user\""));
            writeValue(depth, idName);
            // Optional spacing follows each value, before the next comma or the closing brace.
            space();
        }
        _text += u'}';
    }

    void writeArray(int depth, bool underIdName)
    {
        _text += u'[';
        space();
        // A list gets zero to three elements.
        for (int i = 0, count = pick(4); i < count; ++i) {
            if (i > 0) {
                _text += u',';
                space();
            }
            writeValue(depth, underIdName);
            space();
        }
        _text += u']';
    }

    // The generator that every pick draws from.
    QRandomGenerator _random;
    // The reply being built. reply() clears it at the start of each call.
    QString _text;
};

// CLOCK_THREAD_CPUTIME_ID counts only the processor time this thread has used. The two fields
// combine into seconds: for example, 2 s and 500000000 ns give 2.5.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The masker's processor time for a text, per character, over `times` runs: time this thread
// waited for the processor does not count.
double maskingTimePerCharacter(const QString &text, int times)
{
    // The start time is read once, so all the runs are measured together and their total is
    // divided by the run count.
    const double start = threadSeconds();
    // The output lengths are summed so the results are used. If every result is empty, the
    // function returns -1, which the caller treats as a failure.
    qsizetype logged = 0;
    for (int i = 0; i < times; ++i)
        logged += SecretMask::maskedJsonText(text).size();
    // The per-character figure is the total time divided by the number of runs and by the text
    // length. Masking a shorter text more times therefore gives a figure comparable to masking a
    // longer text once.
    const double perCharacter = (threadSeconds() - start) / double(times) / double(text.size());
    return logged > 0 ? perCharacter : -1;
}

} // namespace

// QtTest runs each slot with a _data twin once per row of the table the twin builds, and the
// QFETCH lines read that row's columns.
class TestSecretMask : public QObject
{
    Q_OBJECT
private slots:
    void requestValuesByName_data()
    {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("masked");
        // Names and values are separated by ';' and paired by position. An 18-character id keeps
        // its first four and last four characters with ten stars between them, while a secret
        // becomes three stars.
        QTest::newRow("personal login") << QStringLiteral("servId;user;pwd;zjlx")
                                        << QStringLiteral("zrr_login;370202198801011234;0CC175B9C0F1B6A831C399E269772661;201")
                                        << QStringLiteral("zrr_login;3702**********1234;***;201");
        // A short id value such as "110" is kept whole and still gets ten stars appended, so the
        // masked text does not give away the length.
        QTest::newRow("school login") << QStringLiteral("servId;grzjhm;GRPASSWORD;grzjlx;YHDLLX")
                                      << QStringLiteral("nsrxx_login;110;0cc175b9c0f1b6a831c399e269772661;1;01")
                                      << QStringLiteral("nsrxx_login;110**********;***;1;01");
        QTest::newRow("registration form") << QStringLiteral("mima;remima;yzm;sjhm")
                                           << QStringLiteral("a;a;123456;139")
                                           << QStringLiteral("***;***;***;139");
        QTest::newRow("registration") << QStringLiteral("jym;dxid;dlmm;sjhm;zjhm;zjlx")
                                      << QStringLiteral("527146;DX1;0cc175b9c0f1b6a831c399e269772661;13800000001;37020219900101123X;201")
                                      << QStringLiteral("***;DX1;***;13800000001;3702**********123X;201");
        // Even the text "null" under a secret name becomes three stars.
        QTest::newRow("sms code request") << QStringLiteral("dxlb;dhhm;xmm") << QStringLiteral("nsrxx_xyzc;139;null")
                                          << QStringLiteral("nsrxx_xyzc;139;***");
        // "G1" under grsbh gets ten stars even though it is two characters long.
        QTest::newRow("login id") << QStringLiteral("servId;grsbh;dltxid")
                                  << QStringLiteral("grsdssbmx;G1;D-42") << QStringLiteral("grsdssbmx;G1**********;***");
        // Neither the empty user value nor "abc" under grsbh changes, unlike "G1" under the same
        // name in the row above.
        QTest::newRow("no number typed") << QStringLiteral("user;grsbh") << QStringLiteral(";abc")
                                         << QStringLiteral(";abc");
        QTest::newRow("nothing secret") << QStringLiteral("fpdm;fphm") << QStringLiteral("1;2")
                                        << QStringLiteral("1;2");
        // The second name, password, has no value to pair with, so nothing is masked and "x" stays
        // as it is.
        QTest::newRow("fewer values than names") << QStringLiteral("a;password") << QStringLiteral("x")
                                                 << QStringLiteral("x");
    }

    void requestValuesByName()
    {
        QFETCH(QString, params);
        QFETCH(QString, values);
        QFETCH(QString, masked);
        // build() returns something that tests false on failure, so the request is checked before
        // it is dereferenced.
        const auto request = PmpRequestMessage::builder().setFuncId(QStringLiteral("f")).setParams(params)
                                 .setValues(values).build();
        QVERIFY(request);
        const PmpRequestMessage result = SecretMask::maskedRequest(*request);
        QCOMPARE(result.values(), masked);
        // Only the values change: the parameter names and the function id must come back exactly
        // as they went in.
        QCOMPARE(result.params(), params);
        QCOMPARE(result.funcId(), QStringLiteral("f"));
    }

    void jsonAtAnyDepth()
    {
        // The secret keys sit three objects and one list down. XSSX_DLXX holds their names as text
        // rather than as keys.
        const QJsonDocument doc = QJsonDocument::fromJson(R"({"MESSAGEINFO":{"RTNCODE":"00",
            "DTAILINFO":{"DLXX":[{"DLTXID":"D1","MY":"m"}],"XSSX_DLXX":"DLTXID;MY"}}})");
        const QJsonObject masked = SecretMask::maskedJson(doc.object()).toObject();
        const QJsonObject detail = masked.value(QStringLiteral("MESSAGEINFO")).toObject()
                                       .value(QStringLiteral("DTAILINFO")).toObject();
        const QJsonObject row = detail.value(QStringLiteral("DLXX")).toArray().at(0).toObject();
        QCOMPARE(row.value(QStringLiteral("DLTXID")).toString(), SecretMask::kMask);
        QCOMPARE(row.value(QStringLiteral("MY")).toString(), SecretMask::kMask);
        // Key texts that merely mention a secret key stay readable.
        QCOMPARE(detail.value(QStringLiteral("XSSX_DLXX")).toString(), QStringLiteral("DLTXID;MY"));
    }

    // Id-number values are masked at depth, while plain fields next to them, such as a name and a
    // phone number, stay as they are.
    void idNumbersAtAnyDepth()
    {
        // The labels under XSSX_CH_GRXX sit under the same id names but hold no digits, and they
        // come back unchanged.
        const QJsonDocument doc = QJsonDocument::fromJson(R"({"MESSAGEINFO":{"DTAILINFO":{
            "XSSX_CH_GRXX":{"SFZH":"证件号码","GRSBH":"纳税人识别号"},
            "GRXX":[{"XM":"张晓岚","SFZH":"370202198801011234","GRSBH":"3702021988","LXDH":"0532-80000000"}],
            "MSGLIST0":[{"zjhm":370202199001011234}]}}})");
        const QJsonObject detail = SecretMask::maskedJson(doc.object()).toObject().value(QStringLiteral("MESSAGEINFO"))
                                       .toObject().value(QStringLiteral("DTAILINFO")).toObject();
        const QJsonObject row = detail.value(QStringLiteral("GRXX")).toArray().at(0).toObject();
        QCOMPARE(row.value(QStringLiteral("SFZH")).toString(), QStringLiteral("3702**********1234"));
        // A 10-character value keeps its first four characters and gets the full ten stars, with
        // nothing of its tail shown.
        QCOMPARE(row.value(QStringLiteral("GRSBH")).toString(), QStringLiteral("3702**********"));
        QCOMPARE(row.value(QStringLiteral("XM")).toString(), QStringLiteral("张晓岚"));
        QCOMPARE(row.value(QStringLiteral("LXDH")).toString(), QStringLiteral("0532-80000000"));
        // The labels of the numbers stay readable.
        const QJsonObject labels = detail.value(QStringLiteral("XSSX_CH_GRXX")).toObject();
        QCOMPARE(labels.value(QStringLiteral("SFZH")).toString(), QStringLiteral("证件号码"));
        QCOMPARE(labels.value(QStringLiteral("GRSBH")).toString(), QStringLiteral("纳税人识别号"));
        // An unquoted 18-digit number goes past what a double holds exactly.
        const QJsonValue number = detail.value(QStringLiteral("MSGLIST0")).toArray().at(0).toObject().value(QStringLiteral("zjhm"));
        // The number comes back as a string. Only its kept head and the stars are certain, because
        // its tail comes from the rounded double.
        QVERIFY(number.toString().startsWith(QStringLiteral("3702**********")));
    }

    void idNumbersInLists()
    {
        // The list under SFZH mixes a string, a nested list holding a number and a label, an
        // object, null and an empty list. The same id value under the plain name L must stay
        // visible.
        const QJsonDocument doc =
            QJsonDocument::fromJson(R"({"SFZH":["370202198801011234",[370202199001011234,"证件号码"],
            {"XM":"李","N":"370202"},null,[]],"L":["370202198801011234"]})");
        const QJsonObject masked = SecretMask::maskedJson(doc.object()).toObject();
        const QJsonArray list = masked.value(QStringLiteral("SFZH")).toArray();
        QCOMPARE(list.at(0).toString(), QStringLiteral("3702**********1234"));
        // A number is read as a double, which keeps its first digits.
        QVERIFY(list.at(1).toArray().at(0).toString().startsWith(QStringLiteral("3702**********")));
        QCOMPARE(list.at(1).toArray().at(1).toString(), QStringLiteral("证件号码"));
        // An object inside the id list is read by its own keys, so "370202" under the plain key N
        // stays.
        QCOMPARE(list.at(2).toObject().value(QStringLiteral("N")).toString(), QStringLiteral("370202"));
        QVERIFY(list.at(3).isNull());
        QCOMPARE(list.at(4).toArray(), QJsonArray());
        QCOMPARE(masked.value(QStringLiteral("L")).toArray().at(0).toString(), QStringLiteral("370202198801011234"));
    }

    // The list has 1000 rows, and only rows 0, 500 and 999 carry an id number. Row 500 also nests
    // a pwd inside a list, and the bare 2 next to it stays.
    void jsonListMaskedOnlyWhereNeeded()
    {
        // Rows without secrets are kept as they are; the rows holding one are masked, wherever they stand.
        QJsonArray rows, expected;
        for (int i = 0; i < 1000; ++i) {
            QJsonObject row{{QStringLiteral("SJSE"), QStringLiteral("%1.00").arg(i)}};
            QJsonObject masked = row;
            if (i == 0 || i == 500 || i == 999) {
                row.insert(QStringLiteral("SFZH"), QStringLiteral("370202198801011234"));
                masked.insert(QStringLiteral("SFZH"), QStringLiteral("3702**********1234"));
            }
            if (i == 500) {
                row.insert(QStringLiteral("LIST"), QJsonArray{QJsonObject{{QStringLiteral("pwd"), 1}}, 2});
                masked.insert(QStringLiteral("LIST"), QJsonArray{QJsonObject{{QStringLiteral("pwd"), SecretMask::kMask}}, 2});
            }
            rows.append(row);
            expected.append(masked);
        }
        const QJsonObject reply{{QStringLiteral("DTAILINFO"), QJsonObject{{QStringLiteral("WSQK"), rows}}}};
        const QJsonObject maskedReply{{QStringLiteral("DTAILINFO"), QJsonObject{{QStringLiteral("WSQK"), expected}}}};
        // Whole trees are compared, so any change to one of the 997 plain rows would fail the
        // test.
        QCOMPARE(SecretMask::maskedJson(reply), QJsonValue(maskedReply));
        const QJsonArray plain = QJsonArray{QJsonObject{{QStringLiteral("XM"), QStringLiteral("李")}}, 3, QStringLiteral("pwd")};
        // "pwd" here is only a string value inside a list, not a key, so the whole list comes back
        // unchanged.
        QCOMPARE(SecretMask::maskedJson(plain), QJsonValue(plain));
    }

    void jsonTextKeepsAllButTheMaskedValues_data()
    {
        // The expected output is the input character for character, except the masked values.
        // Spacing, escapes and member order are all kept.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        QTest::newRow("reply row") << QStringLiteral(R"({"GRXX": [ {"XM" : "张", "SFZH" : "370202198801011234",)"
                                                     R"( "GRSBH":"370202198801011234"} ], "XSSX_CH_GRXX": {"SFZH": "证件号码"}})")
                                   << QStringLiteral(R"({"GRXX": [ {"XM" : "张", "SFZH" : "3702**********1234",)"
                                                     R"( "GRSBH":"3702**********1234"} ], "XSSX_CH_GRXX": {"SFZH": "证件号码"}})");
        // A secret of any kind, including the bare number 527146, is replaced by the quoted string
        // "***". The value "DLTXID" under KEY stays, because it is text and not a key.
        QTest::newRow("secrets") << QStringLiteral(R"({"DLTXID":"DL1","MY":"M9F3","YZM":527146,"KEY":"DLTXID"})")
                                 << QStringLiteral(R"({"DLTXID":"***","MY":"***","YZM":"***","KEY":"DLTXID"})");
        // A bare number under an id name comes back as a quoted, masked string.
        QTest::newRow("bare number") << QStringLiteral(R"({"ZJHM":370202199001011234})")
                                     << QStringLiteral(R"({"ZJHM":"3702**********1234"})");
        // The unescaped quotes inside BZ break the JSON, so the id inside that text is masked too.
        // "1234567" keeps its first four characters and gets ten stars.
        QTest::newRow("escaped quotes")
            << QStringLiteral(R"({"BZ":"say "SFZH":"370202198801011234"","SFZH":"1234567"})")
            << QStringLiteral(R"({"BZ":"say "SFZH":"3702**********1234"","SFZH":"1234**********"})");
        // Plain literals where raw strings would hold backslashes or an odd number of quotes: moc misreads those.
        QTest::newRow("escapes") << QStringLiteral("{\"BZ\":\"a\\\"SFZH\\\":\\\"370202198801011234\\\"\",\"K\":\"x\\\\\",\"PWD\":\"p\\\"w\\u0064\"}")
                                 << QStringLiteral("{\"BZ\":\"a\\\"SFZH\\\":\\\"370202198801011234\\\"\",\"K\":\"x\\\\\",\"PWD\":\"***\"}");
        QTest::newRow("nested objects") << QStringLiteral(R"({"A":{"B":{"dlmm":"x","L":[{"ZJHM":"370202199001011234","XM":"李"}]}},"C":1})")
                                        << QStringLiteral(R"({"A":{"B":{"dlmm":"***","L":[{"ZJHM":"3702**********1234","XM":"李"}]}},"C":1})");
        // Numbers written with signs, fractions and exponents are matched in full: "1.5E3" keeps
        // "1.5E" and "0" keeps "0" before the ten stars.
        QTest::newRow("numbers") << QStringLiteral(R"({"YZM":-12.5e+3,"N":1,"SFZH":1.5E3,"GRSBH":0})")
                                 << QStringLiteral(R"({"YZM":"***","N":1,"SFZH":"1.5E**********","GRSBH":"0**********"})");
        QTest::newRow("spacing kept") << QStringLiteral("{ \"pwd\" :\n\t\"x\" ,\r\n \"user\"\f:\v\"370202\" }")
                                      << QStringLiteral("{ \"pwd\" :\n\t\"***\" ,\r\n \"user\"\f:\v\"3702**********\" }");
        // Case does not decide, and a long name ending in PASSWORD still counts as a secret name.
        QTest::newRow("names in any case and length")
            << QStringLiteral(R"({"GrPassWord":"a","Sfzh":"370202","NAME_OF_A_FIELD_HOLDING_THE_USER_PASSWORD":"b","登录mima":"c"})")
            << QStringLiteral(R"({"GrPassWord":"***","Sfzh":"3702**********","NAME_OF_A_FIELD_HOLDING_THE_USER_PASSWORD":"***","登录mima":"***"})");
        // Secret names written as list items or inside a string value are left alone. Only the
        // value under the key pwd is hidden.
        QTest::newRow("names as values") << QStringLiteral(R"({"XSSX_A":["pwd","SFZH"],"T":"pwd:1","pwd":"s"})")
                                         << QStringLiteral(R"({"XSSX_A":["pwd","SFZH"],"T":"pwd:1","pwd":"***"})");
        // A secret's whole value is hidden whatever its kind; an id number's value is looked into.
        QTest::newRow("secret object") << QStringLiteral(R"({"yzm":{"v":"s3cr3t"},"N":1})")
                                       << QStringLiteral(R"({"yzm":"***","N":1})");
        QTest::newRow("secret list") << QStringLiteral(R"({"pwd":["s3cr3t"],"N":[1]})")
                                     << QStringLiteral(R"({"pwd":"***","N":[1]})");
        // The whole list after MY, including a "]}" inside a string and an SFZH key inside it,
        // becomes one mask. The SFZH member after it is still read in step.
        QTest::newRow("secret holding brackets and names")
            << QStringLiteral(
                   "{\"MY\":[{\"a\":\"]}\",\"SFZH\":\"370202198801011234\"},[\"{\"]],\"SFZH\":\"370202198801011234\"}")
            << QStringLiteral("{\"MY\":\"***\",\"SFZH\":\"3702**********1234\"}");
        QTest::newRow("secret literals") << QStringLiteral(R"({"pwd":null,"yzm":true,"N":false})")
                                         << QStringLiteral(R"({"pwd":"***","yzm":"***","N":false})");
        // An object under an id name is read by its own keys, and null under zjhm stays null.
        QTest::newRow("id number holding a secret")
            << QStringLiteral(R"({"SFZH":{"pwd":"x","N":"370202"},"zjhm":null})")
            << QStringLiteral(R"({"SFZH":{"pwd":"***","N":"370202"},"zjhm":null})");
        // Texts that read as a member's parts do not put the members after them out of step.
        QTest::newRow("colon text in a list")
            << QStringLiteral(R"({"L":["a",":"],"pwd":"s3cr3t","SFZH":"370202198801011234"})")
            << QStringLiteral(R"({"L":["a",":"],"pwd":"***","SFZH":"3702**********1234"})");
        // At the top level, ":" strings between list items do not pair "x" with "y" as a name and
        // a value.
        QTest::newRow("colon texts at the top") << QStringLiteral(R"(["a",":",{"pwd":"s3cr3t"},"x",":","y"])")
                                                << QStringLiteral(R"(["a",":",{"pwd":"***"},"x",":","y"])");
        // Keys compare as they read, escapes undone; an id number with escapes is masked as it reads too.
        QTest::newRow("escaped keys")
            << QStringLiteral("{\"\\u0070wd\":\"s3cr3t\",\"\\u0053FZH\":\"370202198801011234\",\"y\\u007am\":1}")
            << QStringLiteral("{\"\\u0070wd\":\"***\",\"\\u0053FZH\":\"3702**********1234\",\"y\\u007am\":\"***\"}");
        QTest::newRow("escaped id number")
            << QStringLiteral("{\"SFZH\":\"\\u0033702021988\\u00301011234\",\"GRSBH\":\"\\u8bc1\"}")
            << QStringLiteral("{\"SFZH\":\"3702**********1234\",\"GRSBH\":\"\\u8bc1\"}");
        // In a text that ends in the middle, the partial secret is still replaced and a closing
        // quote is written. No closing brace is added.
        QTest::newRow("cut off") << QStringLiteral("{\"SFZH\":\"370202198801011234\",\"pwd\":\"secr")
                                 << QStringLiteral("{\"SFZH\":\"3702**********1234\",\"pwd\":\"***\"");
        // A secret list that never closes is replaced by one quoted mask.
        QTest::newRow("cut off in a secret list")
            << QStringLiteral("{\"N\":1,\"pwd\":[{\"a\":\"s3") << QStringLiteral("{\"N\":1,\"pwd\":\"***\"");
        // The cut-off id "3702021988" has 10 characters, so it keeps "3702" and gets ten stars and
        // a closing quote.
        QTest::newRow("cut off in an id number") << QStringLiteral("{\"N\":1,\"SFZH\":\"3702021988")
                                                 << QStringLiteral("{\"N\":1,\"SFZH\":\"3702**********\"");
        // Id numbers in a list under an id-number name, at any depth of lists; objects in it are read by their keys.
        QTest::newRow("id number in a list") << QStringLiteral(R"({"SFZH":["370202198801011234"]})")
                                             << QStringLiteral(R"({"SFZH":["3702**********1234"]})");
        QTest::newRow("id numbers in nested lists")
            << QStringLiteral(
                   R"({"ZJHM":[[370202199001011234,"证件号码"],[],null,{"XM":"李","N":"370202"}],"L":["370202"]})")
            << QStringLiteral(
                   R"({"ZJHM":[["3702**********1234","证件号码"],[],null,{"XM":"李","N":"370202"}],"L":["370202"]})");
        // In JSON only the names decide: a long number under a plain name is no id number.
        QTest::newRow("number under a plain name")
            << QStringLiteral(R"({"LXDH":"370202198801011234","N":[370202198801011234]})")
            << QStringLiteral(R"({"LXDH":"370202198801011234","N":[370202198801011234]})");
        QTest::newRow("invoice reply") << QStringLiteral(R"({"result":"success","fpdm":"144031400110"})")
                                       << QStringLiteral(R"({"result":"success","fpdm":"144031400110"})");
        // Text that is not JSON at all still has its 18-digit run masked.
        QTest::newRow("no JSON") << QStringLiteral("SFZH=370202198801011234")
                                 << QStringLiteral("SFZH=3702**********1234");
        // An empty text gives back an empty text.
        QTest::newRow("empty") << QString() << QString();
    }
    void jsonTextKeepsAllButTheMaskedValues()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(SecretMask::maskedJsonText(text), logged);
    }

    // A text that does not read as JSON is masked wherever it may hold a secret: the value after every
    // quoted secret name followed by ':', inside what looks like a string too, and every run of digits
    // as long as an id number.
    void textThatIsNotJsonIsMaskedWherever_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        // The lone quote at the start breaks the JSON, but the quoted pwd name and its value are
        // still found.
        QTest::newRow("quoted text before JSON")
            << QStringLiteral("\"ok {\"pwd\":\"s3cr3t\"}") << QStringLiteral("\"ok {\"pwd\":\"***\"}");
        QTest::newRow("text before JSON") << QStringLiteral(R"(error 500: {"MY":"M9F3","N":1})")
                                          << QStringLiteral(R"(error 500: {"MY":"***","N":1})");
        // "x"y" throws off quote pairing. Each secret and the id after it are found anyway,
        // because every quoted name followed by ':' is checked.
        QTest::newRow("unbalanced quotes")
            << QStringLiteral("{\"a\":\"x\"y\",\"pwd\":\"s3cr3t\",\"dlmm\":\"d\",\"SFZH\":\"3702021988\"}")
            << QStringLiteral("{\"a\":\"x\"y\",\"pwd\":\"***\",\"dlmm\":\"***\",\"SFZH\":\"3702**********\"}");
        QTest::newRow("quotes before a key")
            << QStringLiteral("\"\"\"\"yzm\":527146}") << QStringLiteral("\"\"\"\"yzm\":\"***\"}");
        // The value of my ends at the quote that also opens "pwd", so both values are masked.
        QTest::newRow("a secret value closing on the quote of the next key")
            << QStringLiteral("{\"my\":\"abc\"pwd\":\"s3cr3t\"}") << QStringLiteral("{\"my\":\"***\"pwd\":\"***\"}");
        QTest::newRow("truncated") << QStringLiteral("{\"L\":[{\"pwd\":\"s3cr3t\"},{\"SFZH\":\"3702021988010")
                                   << QStringLiteral("{\"L\":[{\"pwd\":\"***\"},{\"SFZH\":\"3702**********\"");
        // Nothing follows the colon, so there is nothing to replace and the text stays as it is.
        QTest::newRow("truncated after the colon")
            << QStringLiteral(R"(x {"jym": )") << QStringLiteral(R"(x {"jym": )");
        QTest::newRow("secret key inside a string value") << QStringLiteral(R"({"BZ":"said "pwd":"s3cr3t" then"} tail)")
                                                          << QStringLiteral(R"({"BZ":"said "pwd":"***" then"} tail)");
        // The value after the escaped dltxid, \"D-42\", is replaced by "***" written with plain
        // quotes.
        QTest::newRow("secret key inside an escaped string")
            << QStringLiteral("{\"BZ\":\"{\\\"dltxid\\\":\\\"D-42\\\",\\\"N\\\":1}\"")
            << QStringLiteral("{\"BZ\":\"{\\\"dltxid\\\":\"***\",\\\"N\\\":1}\"");
        // A name that ends at an escaped quote is read as the quoted name pwd.
        QTest::newRow("secret name ending before an escaped quote")
            << QStringLiteral("[{\"pwd\\\"x\":\"s3cr3t\"}") << QStringLiteral("[{\"pwd\\\"x\":\"***\"}");
        QTest::newRow("key with spaces before ':'")
            << QStringLiteral("<p>\"pwd\"  \t:  \"s3cr3t\"</p>") << QStringLiteral("<p>\"pwd\"  \t:  \"***\"</p>");
        // An unquoted value, a single-quoted value and a list holding "]" in a string are each
        // replaced whole. The spacing before the colon is kept.
        QTest::newRow("bare values") << QStringLiteral("[\"MY\" :s3cr3t, \"xmm\":'q1', \"dlmm\":[1,\"]\",2], \"a\"")
                                     << QStringLiteral(R"(["MY" :"***", "xmm":"***", "dlmm":"***", "a")");
        QTest::newRow("escaped key names")
            << QStringLiteral("{\"\\u0070wd\":\"s3cr3t\",\"y\\u007am\":527146,\"\\u0053FZH\":\"3702021988\"")
            << QStringLiteral("{\"\\u0070wd\":\"***\",\"y\\u007am\":\"***\",\"\\u0053FZH\":\"3702**********\"");
        // In text that is not JSON, items in a list under an id name are masked whether they are
        // quoted or bare, and the bare number comes back quoted.
        QTest::newRow("id numbers in a list")
            << QStringLiteral(R"(ERR {"SFZH":["370202", 3702021988, "证件号码"]})")
            << QStringLiteral(R"(ERR {"SFZH":["3702**********", "3702**********", "证件号码"]})");
        QTest::newRow("id numbers in nested lists")
            << QStringLiteral(R"({"grsbh":[["3702021"],[[3702]]],"N":["3702021"])")
            << QStringLiteral(R"({"grsbh":[["3702**********"],[["3702**********"]]],"N":["3702021"])");
        // Digit runs of 18 characters (the last may be X) and of 15 characters are masked wherever
        // they stand in free text.
        QTest::newRow("several id numbers")
            << QStringLiteral("ids 370202198801011234,37020219900101123X; old 370202880101123 x")
            << QStringLiteral("ids 3702**********1234,3702**********123X; old 3702**********3 x");
        // Shorter runs are phone numbers, invoice codes and amounts; a longer one shows no more than
        // an id number does.
        QTest::newRow("digit runs") << QStringLiteral("tel 13800000001 fpdm 144031400110 n 37020219880101 "
                                                      "two 370202198801011234370202199001011234")
                                    << QStringLiteral("tel 13800000001 fpdm 144031400110 n 37020219880101 "
                                                      "two 3702**********1234");
        // Under an id name, the whole 36-character value is masked, not only its first 18
        // characters.
        QTest::newRow("a long id number under an id name")
            << QStringLiteral(R"({"SFZH":"370202198801011234370202199001011234")")
            << QStringLiteral(R"({"SFZH":"3702**********1234**********1234")");
        QTest::newRow("a number as the whole text")
            << QStringLiteral(R"("370202198801011234")") << QStringLiteral(R"("3702**********1234")");
        // The text nests 1025 lists, one deeper than the limit the next test's deepest row shows
        // the parser still reads. So it is scanned as text instead, and its digit run is masked.
        const QString deep = QString(1025, u'[') + QStringLiteral("\"370202198801011234\"") + QString(1025, u']');
        QTest::newRow("nested deeper than the reply parser reads")
            << deep << QString(1025, u'[') + QStringLiteral("\"3702**********1234\"") + QString(1025, u']');
    }
    void textThatIsNotJsonIsMaskedWherever()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(SecretMask::maskedJsonText(text), logged);
    }

    // What the reply parser reads as JSON is masked by its names only.
    void textTheReplyParserReadsIsJson_data()
    {
        QTest::addColumn<QString>("text");
        // Each row holds a long digit run under no id name. It stays only if the masker treats the
        // text as JSON, since the fallback scan masks such runs anywhere.
        QTest::newRow("unknown escape") << QStringLiteral("{\"BZ\":\"a\\qb\",\"LXDH\":\"370202198801011234\"}");
        QTest::newRow("loose numbers") << QStringLiteral(R"([.5,1.,-0.e-0,370202198801011234])");
        QTest::newRow("byte order mark") << QChar(0xFEFF) + QStringLiteral(R"(["370202198801011234"])");
        QTest::newRow("control characters in a string") << QStringLiteral("[\"\t\\\x01\",\"370202198801011234\"]");
        const QString deep = QString(1024, u'[') + QStringLiteral("\"370202198801011234\"") + QString(1024, u']');
        QTest::newRow("nested as deep as the reply parser reads") << deep;
    }
    void textTheReplyParserReadsIsJson()
    {
        QFETCH(QString, text);
        // The test first confirms that the parser accepts the text, so a row it rejects fails here
        // instead of quietly testing the fallback.
        QVERIFY(!QJsonDocument::fromJson(text.toUtf8()).isNull());
        QCOMPARE(SecretMask::maskedJsonText(text), text);
    }

    void jsonTextWithBrokenCharactersIsStillMasked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("logged");
        // A lone surrogate half (text cut inside a character) must not let the rest through.
        const QString half(QChar(0xD800));
        // The lone half inside BZ stays as it is, and the pwd value after it is still masked.
        QTest::newRow("lone half") << QStringLiteral("{\"BZ\":\"a%1\",\"pwd\":\"s\"}").arg(half)
                                   << QStringLiteral("{\"BZ\":\"a%1\",\"pwd\":\"***\"}").arg(half);
        // The mask may start inside a character: the half it leaves is written as an escape, which
        // a log line in UTF-8 keeps.
        const QString pair = QString(QChar(0xD83D)) + QChar(0xDE00);
        // Trace: "370", the high half, then the low half and 16 digits make 21 characters. The
        // first four characters are kept, the next ten become stars, and the last seven,
        // "1011234", are kept.
        QTest::newRow("id number masked inside a character")
            << QStringLiteral("{\"SFZH\":\"370%1%2\"}").arg(pair, QStringLiteral("0202198801011234"))
            << QStringLiteral("{\"SFZH\":\"370\\ud83d**********1011234\"}");
    }
    void jsonTextWithBrokenCharactersIsStillMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, logged);
        QCOMPARE(SecretMask::maskedJsonText(text), logged);
    }

    // However much reading a text has taken, nothing still to be read is logged as it is: once the
    // masker has spent on a text what it may, the rest of the text is masked.
    void whatIsLeftWhenTheReadingBudgetIsSpentIsMasked_data()
    {
        QTest::addColumn<QString>("text");
        // The column names are kept, hidden and restMasked: kept is the start the output must
        // begin with unchanged, hidden lists texts that must not appear anywhere in it, and
        // restMasked says whether the output must end in a quoted mask.
        QTest::addColumn<QString>("kept"); // the start the log keeps as it was
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<bool>("restMasked");
        // One string of 2000 x's in quotes, 2002 characters in all, that the scan must read
        // through.
        const QString padding = u'"' + QString(2000, u'x') + u'"';
        // Members that follow the padding: an id list under GRSBH and an id under SFZH. Both
        // values are in ids and must stay hidden.
        const QString after = QStringLiteral(",{\"GRSBH\":[\"91370200MA3C4T2X1Q\"],\"SFZH\":\"370202198801011234\"}");
        const QStringList ids{QStringLiteral("91370200MA3C4T2X1Q"), QStringLiteral("370202198801011234")};
        const QString rows = QStringLiteral("{\"ROWS\":[");
        const QString open = QStringLiteral("{\"SFZH\":[");
        const QString close = QStringLiteral("]}");
        QTest::newRow("an id list after six id lists nested round a long string")
            << rows + open.repeated(6) + padding + close.repeated(6) + after << rows + open << ids << false;
        QTest::newRow("an id list in six id lists open round a long string")
            << rows + open.repeated(6) + padding + after << rows + open << ids << false;
        QTest::newRow("an id list after twenty id lists nested round a long string")
            << rows + open.repeated(20) + padding + close.repeated(20) + after << rows + open << ids << true;
        QTest::newRow("secrets after strings inside strings that do not close")
            << costlytexts::grown(costlytexts::shapes().at(0).second, 20000) + QStringLiteral(",\"pwd\":\"s3cr3t\"")
                + after
            << QStringLiteral("{\"ROWS\":[\\\\\"pwd\\\\\":") << (QStringList(ids) << QStringLiteral("s3cr3t")) << true;
    }
    void whatIsLeftWhenTheReadingBudgetIsSpentIsMasked()
    {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QFETCH(QStringList, hidden);
        QFETCH(bool, restMasked);
        const QString logged = SecretMask::maskedJsonText(text);
        // The start must survive as it was, so the masker cannot meet its budget by hiding the
        // whole text.
        QVERIFY2(logged.startsWith(kept), qPrintable(logged.left(200)));
        for (const QString &secret : std::as_const(hidden))
            QVERIFY2(!logged.contains(secret), qPrintable(secret + QStringLiteral(" in ") + logged.right(200)));
        // Only when the budget ran out must the output end with a quoted mask.
        if (restMasked)
            QVERIFY2(logged.endsWith(u'"' + SecretMask::kMask + u'"'), qPrintable(logged.right(200)));
    }

    // A text 32 times longer takes about 32 times as long to mask, whatever it holds. The two
    // lengths are timed by turns; the ratio is the median of the pairs' ratios of time per character.
    void maskingTimeGrowsAsTheTextDoes_data()
    {
        QTest::addColumn<QString>("shorter");
        QTest::addColumn<QString>("longer");
        // Each shape grows to two lengths, 16 Ki and 512 Ki, which are 32 times apart.
        for (const auto &[name, unit] : costlytexts::shapes())
            QTest::newRow(name) << costlytexts::grown(unit, 16 * 1024) << costlytexts::grown(unit, 512 * 1024);
    }
    void maskingTimeGrowsAsTheTextDoes()
    {
#ifdef __SANITIZE_ADDRESS__
        // The skip comes before any fetch, so the table is still built but no timing runs.
        QSKIP("the sanitizers' allocator maps large buffers afresh each time: its times say nothing of the masker");
#endif
        QFETCH(QString, shorter);
        QFETCH(QString, longer);
        // Freed memory stays with the process: the longer text's buffers would otherwise be fresh
        // pages each time, paid for per page, where the shorter one's are reused.
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
        // This is the integer ratio of the lengths. The shorter text is masked this many times per
        // measurement, so both sides cover about the same number of characters.
        const int times = int(longer.size() / shorter.size());
        // These warm-up runs are discarded, so first-use costs such as heap growth do not fall
        // into any pair.
        maskingTimePerCharacter(longer, 1);
        maskingTimePerCharacter(shorter, times);
        QList<double> ratios;
        // The longer and shorter texts are timed by turns in each of the seven pairs, so a change
        // in machine speed hits both sides alike.
        for (int pair = 0; pair < 7; ++pair) {
            const double longerTime = maskingTimePerCharacter(longer, 1);
            const double shorterTime = maskingTimePerCharacter(shorter, times);
            QVERIFY(longerTime > 0 && shorterTime > 0);
            ratios << longerTime / shorterTime;
        }
        std::sort(ratios.begin(), ratios.end());
        // After sorting seven ratios, index 3 is the median, so up to three unusual pairs on
        // either side do not move it.
        const double median = ratios.at(ratios.size() / 2);
        // Time that grows with length gives a ratio near 1, while a cost that grows with the
        // square of the length would give about 32. A bound of 3.5 leaves room for noise and still
        // catches that.
        QVERIFY2(median < 3.5,
                 qPrintable(QStringLiteral("time per character, %1 against %2 characters: %3 x")
                                .arg(longer.size())
                                .arg(shorter.size())
                                .arg(median, 0, 'f', 2)));
    }

    // The scan of a text gives, on generated replies, what the walk of the parsed reply gives.
    void textScanAgreesWithTheTreeWalk()
    {
        // This is the same fixed seed as in every run, so failing texts repeat.
        ReplyWriter writer(20261213);
        for (int i = 0; i < 3000; ++i) {
            const QString text = writer.reply();
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
            // Every generated text must parse, or the writer itself is at fault and the comparison
            // below would mean nothing.
            QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + u' ' + text));
            // The masked text must itself still parse. A null document here fails the test at the
            // next check.
            const QJsonDocument logged = QJsonDocument::fromJson(SecretMask::maskedJsonText(text).toUtf8());
            // The document is read as the kind it holds, an object or an array, so that both sides
            // compare as QJsonValue.
            const QJsonValue top = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
            const QJsonValue loggedTop = logged.isObject() ? QJsonValue(logged.object()) : QJsonValue(logged.array());
            QVERIFY2(!logged.isNull(), qPrintable(text));
            // Parsing the masked text must give the same tree as masking the parsed text.
            QVERIFY2(loggedTop == SecretMask::maskedJson(top), qPrintable(text));
        }
    }
};

// This macro makes a QCoreApplication and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSecretMask)
#include "tst_secretmask.moc"
