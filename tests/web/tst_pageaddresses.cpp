// The addresses of the personal and school pages carry the login's values so that the page reads
// back exactly what the reply gave, whatever characters the values hold.
#include "model/LoginInfo.h"
#include "screens/personal/GrgnWebPage.h"
#include "screens/school/NsrxxWebPage.h"

#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

namespace {

const QString kPrefix = QStringLiteral("https://bureau.example:1443");

// Parses the address strictly and returns its query pairs fully decoded and in order. An address
// QUrl rejects gives an empty list, so the comparison fails instead of passing on a partial parse.
QList<std::pair<QString, QString>> queryItems(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid())
        return {};
    QList<std::pair<QString, QString>> items;
    for (const auto &item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        items.append({item.first, item.second});
    return items;
}

} // namespace

class TestPageAddresses : public QObject
{
    Q_OBJECT
private slots:
    void valuesReadBackExactly_data()
    {
        // Each value holds characters with meaning in an address (&, =, #, +, %, space, /, ?, ;),
        // non-ASCII text, or nothing at all. An escaping error would split, cut or alter the value
        // read back.
        QTest::addColumn<QString>("value");
        // Left unescaped, this value would add a second zjhm item to the query.
        QTest::newRow("ampersand and equals") << QStringLiteral("G1&zjhm=FORGED");
        QTest::newRow("hash") << QStringLiteral("3702#02");
        QTest::newRow("plus and percent") << QStringLiteral("G+1%41");
        QTest::newRow("space and slash") << QStringLiteral("XY 2015/001");
        QTest::newRow("question mark and semicolon") << QStringLiteral("a?b;c");
        QTest::newRow("CJK") << QStringLiteral("张晓岚");
        QTest::newRow("empty") << QString();
    }
    void valuesReadBackExactly()
    {
        QFETCH(QString, value);
        LoginInfo info;
        // Each field gets its own suffix, so two fields swapped in the address would show up in
        // the comparison.
        info.dltxid = value + QStringLiteral("d");
        info.grsbh = value + QStringLiteral("g");
        info.sfzh = value + QStringLiteral("s");
        info.xm = value + QStringLiteral("x");
        const QString personal =
            GrgnWebPage::personalPageAddress(kPrefix, QStringLiteral("/grfw/gsmx/query.html"), &info);
        // The personal page sends sfzh under the name zjhm, and the order of the items is checked
        // too.
        const QList<std::pair<QString, QString>> expected{{QStringLiteral("dltxid"), info.dltxid},
                                                          {QStringLiteral("grsbh"), info.grsbh},
                                                          {QStringLiteral("zjhm"), info.sfzh},
                                                          {QStringLiteral("xm"), info.xm}};
        QCOMPARE(queryItems(personal), expected);
        // The path must survive intact, so no value may spill into it or end it early.
        QCOMPARE(QUrl(personal).path(), QStringLiteral("/grfw/gsmx/query.html"));

        const QString courses = NsrxxWebPage::myCoursesAddress(kPrefix, value + QStringLiteral("y"), info.dltxid);
        const QList<std::pair<QString, QString>> expectedCourses{{QStringLiteral("xyxh"), value + QStringLiteral("y")},
                                                                 {QStringLiteral("dltxid"), info.dltxid}};
        QCOMPARE(queryItems(courses), expectedCourses);
        QCOMPARE(QUrl(courses).path(), QStringLiteral("/nsrxx/wdkc/menu.html"));
    }

    // Pins the exact text: digits and ASCII letters go out unescaped, while non-ASCII is UTF-8
    // percent-encoded, so 张 becomes %E5%BC%A0.
    void ordinaryValuesGoOutAsTheyAre()
    {
        LoginInfo info;
        info.dltxid = QStringLiteral("D42");
        info.grsbh = QStringLiteral("370202198801011234");
        info.sfzh = QStringLiteral("37020219880101123X");
        info.xm = QStringLiteral("张");
        QCOMPARE(
            GrgnWebPage::personalPageAddress(kPrefix, QStringLiteral("/p.html"), &info),
            kPrefix
                + QStringLiteral("/p.html?dltxid=D42&grsbh=370202198801011234&zjhm=37020219880101123X&xm=%E5%BC%A0"));
        QCOMPARE(NsrxxWebPage::myCoursesAddress(kPrefix, QStringLiteral("XY1"), QStringLiteral("D42")),
                 kPrefix + QStringLiteral("/nsrxx/wdkc/menu.html?xyxh=XY1&dltxid=D42"));
    }
};

QTEST_GUILESS_MAIN(TestPageAddresses)
#include "tst_pageaddresses.moc"
