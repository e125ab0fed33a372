/*
 * Checks the web bridge's pure helpers. route sorts a page address into a load, office, call,
 * open-outside or app-command action. parseAppCommand splits an app command into name, argument
 * and an optional percent-decoded message. outsideAddress, maskedAddressForLog and
 * schoolLoginScript turn addresses and login values into the text that is opened, logged or run,
 * and findTaxOffice finds an office in raw feed text. Each data-driven check fills its rows in the
 * matching _data slot, and a seeded random loop tests the address grammar on many generated
 * inputs.
 */
#include "screens/web/AddressMask.h"
#include "screens/web/SchoolLoginScript.h"
#include "model/TaxOfficeFinder.h"
#include "model/WebBridge.h"

#include <QRandomGenerator>
#include <QtTest>

// Lets Route and Command serve as QTest data columns and QFETCH types.
Q_DECLARE_METATYPE(WebBridge::Route)
Q_DECLARE_METATYPE(WebBridge::Command)

namespace {
// Holds a top office, its sub-office, a mixed-case index, a second entry reusing index 21 and an
// entry whose index is a number. The lookups below depend on this order.
const QString kFeed = QStringLiteral(R"({"taxlocation": [
  {"index": "1", "parent": "0", "level": "1", "type": "fenju", "name": "直属分局", "addr": "滨湖大道88号",
   "tel": ["0510-1", "0510-2"], "posn": [120.25, 31.5], "worktime": ["上午", "下午"], "pic": "a.png"},
  {"index": "21", "parent": "1", "level": "2", "type": "fenju", "name": "第一税务所", "addr": "广益路36号",
   "tel": [], "posn": [120.5]},
  {"index": "A7", "parent": "0", "name": "大写"},
  {"index": "21", "parent": "0", "name": "重复的21"},
  {"index": 5, "name": "索引不是文本"}
]})");
} // namespace

class TestWebBridge : public QObject
{
    Q_OBJECT
private slots:
    void route_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<WebBridge::Route>("route");
        // argument is what route extracts from the address, and it is null where the route carries
        // none.
        QTest::addColumn<QString>("argument");
        using R = WebBridge::Route;
        QTest::newRow("office") << QStringLiteral("bsdt://21") << R::ShowOffice << QStringLiteral("21");
        QTest::newRow("office without index") << QStringLiteral("bsdt://") << R::ShowOffice << QString();
        // The scheme is matched case-sensitively, and anything unmatched falls back to Load.
        QTest::newRow("prefix case counts") << QStringLiteral("BSDT://21") << R::Load << QString();
        QTest::newRow("office before call") << QStringLiteral("bsdt://tel:1") << R::ShowOffice << QStringLiteral("tel:1");
        // A call keeps the whole address, tel: included, as its argument.
        QTest::newRow("call") << QStringLiteral("tel:0510-12366") << R::Call << QStringLiteral("tel:0510-12366");
        QTest::newRow("outside") << QStringLiteral("system://abcdefwww.lanqiao.gov.cn/news/1.html?id=2")
                                 << R::OpenOutside << QStringLiteral("www.lanqiao.gov.cn/news/1.html?id=2");
        // With six or fewer characters after the prefix, the route is still OpenOutside but
        // carries no argument.
        QTest::newRow("outside too short") << QStringLiteral("system://abc") << R::OpenOutside << QString();
        QTest::newRow("outside exactly six") << QStringLiteral("system://abcdef") << R::OpenOutside << QString();
        QTest::newRow("app") << QStringLiteral("http://app//toast:x;y") << R::AppCommand << QStringLiteral("toast:x;y");
        QTest::newRow("app one slash") << QStringLiteral("http://app/toast:x") << R::Load << QString();
        QTest::newRow("app over https") << QStringLiteral("https://app//toast:x") << R::Load << QString();
        QTest::newRow("page") << QStringLiteral("https://127.0.0.1:1443/news/list.html?funcid=dsdt") << R::Load << QString();
        QTest::newRow("empty") << QString() << R::Load << QString();
    }
    void route()
    {
        QFETCH(QString, address);
        QFETCH(WebBridge::Route, route);
        QFETCH(QString, argument);
        const WebBridge::Action action = WebBridge::route(address);
        QCOMPARE(action.route, route);
        QCOMPARE(action.argument, argument);
    }

    void outsideAddress()
    {
        QCOMPARE(WebBridge::outsideAddress(WebBridge::route(QStringLiteral("system://123456lanqiao.gov.cn/a"))),
                 QStringLiteral("http://lanqiao.gov.cn/a"));
        QCOMPARE(WebBridge::outsideAddress(WebBridge::route(QStringLiteral("system://123456"))), QString());
        QCOMPARE(WebBridge::outsideAddress(WebBridge::route(QStringLiteral("bsdt://123456789"))), QString());
    }

    void appCommand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<WebBridge::Command>("command");
        QTest::addColumn<QString>("argument");
        // decodes says whether message should hold a value, and message is checked only for Alert
        // commands.
        QTest::addColumn<bool>("decodes");
        QTest::addColumn<QString>("message");
        using C = WebBridge::Command;
        QTest::newRow("personal login") << QStringLiteral("grfw:login") << C::GrfwLogin << QStringLiteral("login") << false << QString();
        QTest::newRow("personal other") << QStringLiteral("grfw:logout") << C::None << QStringLiteral("logout") << false << QString();
        // Only the text before the first semicolon counts, and the argument is what lies between
        // the first and second colons.
        QTest::newRow("second colon ignored") << QStringLiteral("grfw:login:now") << C::GrfwLogin << QStringLiteral("login") << false << QString();
        QTest::newRow("after semicolon ignored") << QStringLiteral("grfw:x;grfw:login") << C::None << QStringLiteral("x") << false << QString();
        QTest::newRow("school login") << QStringLiteral("nsrxx:login;toast:hi") << C::NsrxxLogin << QStringLiteral("login") << false << QString();
        // A name without a colon has no argument and maps to None, even when the name is toast.
        QTest::newRow("bare toast") << QStringLiteral("toast") << C::None << QString() << false << QString();
        QTest::newRow("bare toast then more") << QStringLiteral("toast;toast:x") << C::None << QString() << false << QString();
        // toast and dialog both map to Alert. The argument stays percent-encoded, while the
        // message holds the decoded text.
        QTest::newRow("chinese toast") << QStringLiteral("toast:%E4%BD%A0%E5%A5%BD%EF%BC%81") << C::Alert
                                       << QStringLiteral("%E4%BD%A0%E5%A5%BD%EF%BC%81") << true << QStringLiteral("你好！");
        QTest::newRow("dialog") << QStringLiteral("dialog:%E6%8F%90%E4%BA%A4;loadingDialog:show") << C::Alert
                                << QStringLiteral("%E6%8F%90%E4%BA%A4") << true << QStringLiteral("提交");
        QTest::newRow("plain ascii") << QStringLiteral("toast:ok%20then") << C::Alert << QStringLiteral("ok%20then") << true << QStringLiteral("ok then");
        // An empty toast argument still decodes, to an empty message.
        QTest::newRow("empty message") << QStringLiteral("toast:") << C::Alert << QString() << true << QString();
        // A cut UTF-8 sequence, a lone % or bad hex digits leave the message without a value
        // rather than passing the raw text, though the argument still comes through.
        QTest::newRow("cut utf-8") << QStringLiteral("toast:%E4%BD") << C::Alert << QStringLiteral("%E4%BD") << false << QString();
        QTest::newRow("bad escape") << QStringLiteral("toast:100%") << C::Alert << QStringLiteral("100%") << false << QString();
        QTest::newRow("bad hex") << QStringLiteral("toast:%ZZ") << C::Alert << QStringLiteral("%ZZ") << false << QString();
        // loadingDialog knows only show and close; any other argument gives None.
        QTest::newRow("show") << QStringLiteral("loadingDialog:show") << C::ShowLoading << QStringLiteral("show") << false << QString();
        QTest::newRow("close") << QStringLiteral("loadingDialog:close:x") << C::CloseLoading << QStringLiteral("close") << false << QString();
        QTest::newRow("hide is nothing") << QStringLiteral("loadingDialog:hide") << C::None << QStringLiteral("hide") << false << QString();
        // Command names are matched case-sensitively, so Toast is not toast.
        QTest::newRow("name case counts") << QStringLiteral("Toast:x") << C::None << QStringLiteral("x") << false << QString();
        QTest::newRow("empty") << QString() << C::None << QString() << false << QString();
    }
    void appCommand()
    {
        QFETCH(QString, text);
        QFETCH(WebBridge::Command, command);
        QFETCH(QString, argument);
        QFETCH(bool, decodes);
        QFETCH(QString, message);
        const WebBridge::AppCommand parsed = WebBridge::parseAppCommand(text);
        QCOMPARE(parsed.command, command);
        QCOMPARE(parsed.argument, argument);
        // message has meaning only for Alert, so other commands skip it.
        if (command == WebBridge::Command::Alert) {
            QCOMPARE(parsed.message.has_value(), decodes);
            if (decodes)
                QCOMPARE(*parsed.message, message);
        }
    }

    void percentDecodingIsStrict()
    {
        // A four-byte UTF-8 escape decodes to one character outside the Basic Multilingual Plane,
        // and %2B decodes to a plus sign. Text with no escapes comes back unchanged.
        QCOMPARE(WebBridge::percentDecoded(QStringLiteral("%F0%9F%98%80a%2Bb")).value_or(QStringLiteral("?")),
                 QStringLiteral("\U0001F600a+b"));
        QCOMPARE(WebBridge::percentDecoded(QStringLiteral("已解码")).value_or(QStringLiteral("?")), QStringLiteral("已解码"));
        // Invalid UTF-8, such as an overlong form or the byte FF, and a truncated escape all give
        // no value.
        QVERIFY(!WebBridge::percentDecoded(QStringLiteral("%C0%AF")));   // overlong
        QVERIFY(!WebBridge::percentDecoded(QStringLiteral("%FF")));
        QVERIFY(!WebBridge::percentDecoded(QStringLiteral("%4")));
    }

    // Random addresses: routing and parsing never fail, and their pieces keep their shape.
    void randomAddressesKeepTheGrammar()
    {
        // The alphabet repeats the separators (:, ;, /, %) and fragments of prefixes and escapes,
        // so generated addresses often hit edge cases. The empty prefix covers addresses without a
        // scheme.
        const QString alphabet = QStringLiteral("bsdt:/telsystemhtpapp;%E4BD你aZ09:;;::/");
        const QStringList prefixes{QStringLiteral("bsdt://"), QStringLiteral("tel:"), QStringLiteral("system://"),
                                   QStringLiteral("http://app//"), QString()};
        // The fixed seed makes every run test the same 20000 addresses, so a failure can be
        // reproduced.
        QRandomGenerator random(20261212);
        for (int i = 0; i < 20000; ++i) {
            QString address = prefixes.at(random.bounded(int(prefixes.size())));
            const int length = random.bounded(24);
            for (int j = 0; j < length; ++j)
                address += alphabet.at(random.bounded(int(alphabet.size())));
            const WebBridge::Action action = WebBridge::route(address);
            if (action.route == WebBridge::Route::Load)
                continue;
            // For every route but Load, the argument is a suffix of the address, so route only
            // cuts the address and never rewrites it.
            QVERIFY(address.endsWith(action.argument));
            if (action.route != WebBridge::Route::AppCommand)
                continue;
            const WebBridge::AppCommand parsed = WebBridge::parseAppCommand(action.argument);
            // The parsed name and argument never contain a separator, and the name is taken from
            // the start of the command text.
            QVERIFY(!parsed.name.contains(QLatin1Char(';')) && !parsed.name.contains(QLatin1Char(':')));
            QVERIFY(!parsed.argument.contains(QLatin1Char(';')) && !parsed.argument.contains(QLatin1Char(':')));
            QVERIFY(action.argument.startsWith(parsed.name));
            // Unrecognised commands never carry a decoded message.
            if (parsed.command == WebBridge::Command::None)
                QVERIFY(!parsed.message);
        }
    }

    void loggedAddressesMaskSecrets_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("logged");
        // dltxid and pwd values become ***, with names matched regardless of case, as DLTXID
        // shows. An 18-character grsbh keeps its first and last four characters, a 14-character
        // zjhm keeps only its first four, and one-letter values pass unchanged. Encoded items, the
        // fragment and addresses without a query stay as given.
        QTest::newRow("no query") << QStringLiteral("https://h/a.html") << QStringLiteral("https://h/a.html");
        QTest::newRow("school page") << QStringLiteral("https://h/nsrxx/wdkc/menu.html?xyxh=XY1&dltxid=D42")
                                     << QStringLiteral("https://h/nsrxx/wdkc/menu.html?xyxh=XY1&dltxid=***");
        QTest::newRow("personal page") << QStringLiteral("https://h/grfw/gsmx/query.html?dltxid=D42&grsbh=G&zjhm=Z&xm=%E5%BC%A0")
                                       << QStringLiteral("https://h/grfw/gsmx/query.html?dltxid=***&grsbh=G&zjhm=Z&xm=%E5%BC%A0");
        QTest::newRow("personal page with numbers")
            << QStringLiteral("https://h/grfw/gsmx/query.html?dltxid=D42&grsbh=370202198801011234&zjhm=37020219880101&xm=%E5%BC%A0")
            << QStringLiteral("https://h/grfw/gsmx/query.html?dltxid=***&grsbh=3702**********1234&zjhm=3702**********&xm=%E5%BC%A0");
        QTest::newRow("fragment kept") << QStringLiteral("https://h/p?DLTXID=1&pwd=2#top")
                                       << QStringLiteral("https://h/p?DLTXID=***&pwd=***#top");
        QTest::newRow("bridge command") << QStringLiteral("http://app//toast:%E4%BD%A0") << QStringLiteral("http://app//toast:%E4%BD%A0");
    }
    void loggedAddressesMaskSecrets()
    {
        QFETCH(QString, address);
        QFETCH(QString, logged);
        QCOMPARE(maskedAddressForLog(address), logged);
    }

    void schoolLoginScript_data()
    {
        QTest::addColumn<QString>("xyxh");
        QTest::addColumn<QString>("dltxid");
        QTest::addColumn<QString>("script");
        // Each value goes into a single-quoted script literal, and null values become empty
        // literals.
        QTest::newRow("plain") << QStringLiteral("XY2026001") << QStringLiteral("D123") << QStringLiteral("setVo('XY2026001','D123')");
        QTest::newRow("absent values") << QString() << QString() << QStringLiteral("setVo('','')");
        // The expected text escapes ' as \', a backslash as \\, line breaks including U+2028,
        // double quotes, and < and > as \x3C and \x3E.
        QTest::newRow("quote") << QStringLiteral("x');alert(1);//") << QStringLiteral("d")
                               << QStringLiteral("setVo('x\\');alert(1);//','d')");
        QTest::newRow("backslash before quote") << QStringLiteral("x\\") << QStringLiteral("'") << QStringLiteral("setVo('x\\\\','\\'')");
        QTest::newRow("line breaks") << QStringLiteral("a\nb\rc") << QStringLiteral("d\u2028e")
                                     << QStringLiteral("setVo('a\\nb\\rc','d\\u2028e')");
        QTest::newRow("markup") << QStringLiteral("</script>") << QStringLiteral("\"") << QStringLiteral("setVo('\\x3C/script\\x3E','\\\"')");
        QTest::newRow("chinese") << QStringLiteral("学员") << QStringLiteral("号") << QStringLiteral("setVo('学员','号')");
    }
    void schoolLoginScript()
    {
        QFETCH(QString, xyxh);
        QFETCH(QString, dltxid);
        QFETCH(QString, script);
        QCOMPARE(::schoolLoginScript(xyxh, dltxid), script);
    }

    void findTaxOffice_data()
    {
        QTest::addColumn<QString>("feed");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("name");   // null: not found
        QTest::newRow("top level") << kFeed << QStringLiteral("1") << QStringLiteral("直属分局");
        // Two entries share index 21, and the earlier one, the sub-office, is returned.
        QTest::newRow("first of two") << kFeed << QStringLiteral("21") << QStringLiteral("第一税务所");
        // An index with a 0.0.0. prefix or in lower case still finds the entry written as 21 or
        // A7.
        QTest::newRow("as the engine writes it") << kFeed << QStringLiteral("0.0.0.21") << QStringLiteral("第一税务所");
        QTest::newRow("host in lower case") << kFeed << QStringLiteral("a7") << QStringLiteral("大写");
        // An exact match anywhere wins over an earlier entry that only matches once rewritten.
        const QString rewrittenFirst = QStringLiteral(R"({"taxlocation": [
          {"index": "A1", "name": "大写在前"}, {"index": "a1", "name": "小写在后"},
          {"index": "21", "name": "短的在前"}, {"index": "0.0.0.21", "name": "写全的在后"}]})");
        // An exact match later in the feed beats an earlier entry that matches only in a rewritten
        // form.
        QTest::newRow("exact after a case match")
            << rewrittenFirst << QStringLiteral("a1") << QStringLiteral("小写在后");
        QTest::newRow("exact after a host match")
            << rewrittenFirst << QStringLiteral("0.0.0.21") << QStringLiteral("写全的在后");
        QTest::newRow("unknown") << kFeed << QStringLiteral("99") << QString();
        // Entry 5 has a numeric index, so asking for "5" finds nothing.
        QTest::newRow("index not text") << kFeed << QStringLiteral("5") << QString();
        // A null index, an absent feed, non-JSON text and a taxlocation that is not an array all
        // give no office.
        QTest::newRow("empty index") << kFeed << QString() << QString();
        QTest::newRow("no feed") << QString() << QStringLiteral("1") << QString();
        QTest::newRow("not json") << QStringLiteral("<html>") << QStringLiteral("1") << QString();
        QTest::newRow("no list") << QStringLiteral(R"({"taxlocation": {"index": "1"}})") << QStringLiteral("1") << QString();
    }
    void findTaxOffice()
    {
        QFETCH(QString, feed);
        QFETCH(QString, index);
        QFETCH(QString, name);
        const std::optional<TaxLocationObject> office = ::findTaxOffice(feed, index);
        QCOMPARE(office.has_value(), !name.isNull());
        if (office)
            QCOMPARE(office->name, name);
    }

    void foundOfficeIsFilledFromItsEntry()
    {
        const std::optional<TaxLocationObject> office = ::findTaxOffice(kFeed, QStringLiteral("1"));
        QVERIFY(office);
        QCOMPARE(office->index, QStringLiteral("1"));
        QCOMPARE(office->level, QStringLiteral("1"));
        QCOMPARE(office->type, QStringLiteral("fenju"));
        QCOMPARE(office->addr, QStringLiteral("滨湖大道88号"));
        QCOMPARE(office->pic, QStringLiteral("a.png"));
        QCOMPARE(office->tel, QStringLiteral("0510-1,0510-2"));
        QCOMPARE(office->worktime, QStringLiteral("上午,下午"));
        QCOMPARE(office->lng, 120.25f);
        QCOMPARE(office->lat, 31.5f);
        // The found office has no parent text and no child list, even though the tree would give
        // it a child copy.
        QVERIFY(office->parent.isNull());
        QVERIFY(!office->childArray);

        const std::optional<TaxLocationObject> child = ::findTaxOffice(kFeed, QStringLiteral("21"));
        QVERIFY(child);
        // An empty tel list gives an empty but non-null text. A posn with one number sets only
        // lng, and a missing pic stays null.
        QCOMPARE(child->tel, QStringLiteral(""));
        QVERIFY(!child->tel.isNull());
        QCOMPARE(child->lng, 120.5f);
        QCOMPARE(child->lat, 0.0f);
        QVERIFY(child->pic.isNull());
    }
};

QTEST_GUILESS_MAIN(TestWebBridge)
#include "tst_webbridge.moc"
