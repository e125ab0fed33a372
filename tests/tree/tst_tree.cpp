// The two-level tax-office tree built from the feed text.
#include "common/LogCapture.h"

#include "model/Json2PojoUtil.h"
#include "model/JsonConfigObject.h"
#include "model/TaxOfficeFinder.h"

#include <QtTest>

namespace {
// One feed entry; posn and the lists are written as JSON.
QString entry(const QString &index, const QString &parent, const QString &name,
              const QString &extra = QString())
{
    // Builds the object without its closing brace so that extra members can be appended after a
    // comma. The type is fixed, so every office made here reads "fenju". For example,
    // entry("A","0","甲") gives {"index":"A","parent":"0","name":"甲","type":"fenju"}.
    QString e = QStringLiteral("{\"index\":\"%1\",\"parent\":\"%2\",\"name\":\"%3\",\"type\":\"fenju\"")
                    .arg(index, parent, name);
    // An empty extra adds nothing, so no stray comma lands before the closing brace.
    if (!extra.isEmpty())
        e += QLatin1Char(',') + extra;
    return e + QLatin1Char('}');
}

// Wraps the entries in a taxlocation array, stores the text as the configuration's feed and builds
// the tree from it. The tree is built only once per run (see builtOncePerRun), so each test relies
// on init having reset it first.
void build(const QStringList &entries)
{
    // Entries are joined in the given order, and that order decides which entries find their
    // parent.
    gJsonConfig().taxLoc = QStringLiteral("{\"taxlocation\":[") + entries.join(QLatin1Char(',')) + QStringLiteral("]}");
    Json2PojoUtil::taxlocationJson2Dic();
}

// Collects names in list order so that a whole list can be checked with one QCOMPARE.
QStringList namesOf(const QList<TaxLocationPtr> &list)
{
    QStringList names;
    for (const TaxLocationPtr &office : list)
        names << office->name;
    return names;
}

// Dereferences the top list and the header's child list without checks, so it is only called where
// the header is already expected to have children.
QStringList childNames(int header)
{
    const auto top = Json2PojoUtil::taxLocHeaderTitleMutableArray();
    return namesOf(*top->at(header)->childArray);
}

// An office's fields, absent texts marked as such.
QStringList fieldsOf(const TaxLocationObject &o)
{
    QStringList fields;
    // Null texts print as <absent> and present ones in quotes, so an empty string ("") stays
    // distinct from a missing member. The order is level, type, index, name, addr, pic, tel and
    // worktime, matching the fields column below.
    for (const QString &text : {o.level, o.type, o.index, o.name, o.addr, o.pic, o.tel, o.worktime})
        fields << (text.isNull() ? QStringLiteral("<absent>") : QLatin1Char('"') + text + QLatin1Char('"'));
    // QString::number prints 120.25 as "120.25" and 0 as "0", which is how the expected rows spell
    // the coordinates.
    return fields << QString::number(o.lng) << QString::number(o.lat);
}
} // namespace

// Checks how entries become top-level offices (parent "0") with their sub-offices as children.
// Also covers the index dictionary, the once-per-run build and how lists and positions are read.
class TestTree : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. Without it, the built tree and the global
    // configuration would carry over, because the tree is kept for the whole run.
    void init()
    {
        Json2PojoUtil::resetForTesting();
        gJsonConfig() = JsonConfigObject();
    }

    void officesWithAndWithoutSubOffices()
    {
        // Before any build the top list is null, not empty; a broken feed later gives an empty
        // list instead (see brokenOrAbsentFeed).
        QVERIFY(!Json2PojoUtil::taxLocHeaderTitleMutableArray());
        build({entry(QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("甲"),
                     QStringLiteral("\"level\":\"1\",\"addr\":\"路1号\",\"pic\":\"a.png\",\"tel\":[\"1\",\"2\"],"
                                    "\"worktime\":[\"上午\",\"下午\"],\"posn\":[120.25,31.5]")),
               entry(QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("乙")),
               entry(QStringLiteral("b1"), QStringLiteral("B"), QStringLiteral("乙一")),
               entry(QStringLiteral("b2"), QStringLiteral("B"), QStringLiteral("乙二"))});
        const auto top = Json2PojoUtil::taxLocHeaderTitleMutableArray();
        QVERIFY(top);
        QCOMPARE(namesOf(*top), QStringList({QStringLiteral("甲"), QStringLiteral("乙")}));
        QCOMPARE(childNames(1), QStringList({QStringLiteral("乙一"), QStringLiteral("乙二")}));
        // A sub-office gets no child list of its own but keeps its parent's index.
        QVERIFY(!top->at(1)->childArray->first()->childArray);
        QCOMPARE(top->at(1)->childArray->first()->parent, QStringLiteral("B"));

        // A is listed as its own one child: a copy, without parent or children.
        const TaxLocationPtr a = top->at(0);
        // A top office without sub-offices still gets a one-element child list holding a copy of
        // itself, so every header has at least one child.
        QCOMPARE(a->childArray->size(), 1);
        const TaxLocationPtr copy = a->childArray->first();
        // Compares pointers: the child is a separate object, not the header itself.
        QVERIFY(copy != a);
        QCOMPARE(copy->name, a->name);
        QCOMPARE(copy->index, QStringLiteral("A"));
        QCOMPARE(copy->level, QStringLiteral("1"));
        QCOMPARE(copy->type, QStringLiteral("fenju"));
        QCOMPARE(copy->addr, QStringLiteral("路1号"));
        QCOMPARE(copy->pic, QStringLiteral("a.png"));
        // The tel and worktime lists are joined with commas into one text, so ["1","2"] becomes
        // "1,2".
        QCOMPARE(copy->tel, QStringLiteral("1,2"));
        QCOMPARE(copy->worktime, QStringLiteral("上午,下午"));
        // posn gives longitude first, then latitude, stored as float. 120.25 and 31.5 are exact in
        // binary, so a float QCOMPARE holds.
        QCOMPARE(copy->lng, 120.25f);
        QCOMPARE(copy->lat, 31.5f);
        QVERIFY(copy->parent.isNull());
        QVERIFY(!copy->childArray);

        // A second call changes nothing and hands out the same list.
        Json2PojoUtil::taxlocationJson2Dic();
        // The same list pointer comes back, and the sizes below show that no children were
        // appended twice.
        QCOMPARE(Json2PojoUtil::taxLocHeaderTitleMutableArray(), top);
        QCOMPARE(top->at(0)->childArray->size(), 1);
        QCOMPARE(top->at(1)->childArray->size(), 2);
    }

    void builtOncePerRun()
    {
        // The second build is ignored: only the first feed, holding 甲, is ever read in a run, even
        // though the feed text changed in between.
        build({entry(QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("甲"))});
        build({entry(QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("乙")),
               entry(QStringLiteral("C"), QStringLiteral("0"), QStringLiteral("丙"))});
        QCOMPARE(namesOf(*Json2PojoUtil::taxLocHeaderTitleMutableArray()), QStringList({QStringLiteral("甲")}));
    }

    void entriesThatJoinNoList()
    {
        LogCapture log;
        // Each entry misses the tree in a different way. b0 names B before B appears, x names a
        // parent that never appears, and g names a sub-office, which is a third level. The last
        // entry has neither a parent member nor a type.
        build({entry(QStringLiteral("b0"), QStringLiteral("B"), QStringLiteral("早到")),
               entry(QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("乙")),
               entry(QStringLiteral("b1"), QStringLiteral("B"), QStringLiteral("乙一")),
               entry(QStringLiteral("x"), QStringLiteral("nowhere"), QStringLiteral("孤儿")),
               entry(QStringLiteral("g"), QStringLiteral("b1"), QStringLiteral("孙")),
               QStringLiteral("{\"index\":\"np\",\"name\":\"无父\"}")});
        // Only B becomes a header, and only b1, which comes after B, becomes its child, so a child
        // must follow its parent in the feed.
        QCOMPARE(namesOf(*Json2PojoUtil::taxLocHeaderTitleMutableArray()), QStringList({QStringLiteral("乙")}));
        QCOMPARE(childNames(0), QStringList({QStringLiteral("乙一")}));
        // They stand in the dictionary all the same.
        QVERIFY(Json2PojoUtil::taxLocationForIndex(QStringLiteral("b0")));
        QVERIFY(Json2PojoUtil::taxLocationForIndex(QStringLiteral("g")));
        // One line per entry, in or out of the tree; absent work times print as the platform does.
        const QStringList lines = log.lines().filter(QStringLiteral("--"));
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.first(), QStringLiteral("早到--(null)"));
    }

    void duplicateIndexes()
    {
        // A second B with parent "0" becomes a second header. In this feed each child joins the B
        // most recently read before it: b1 joins the first, b2 the second.
        build({entry(QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("乙")),
               entry(QStringLiteral("b1"), QStringLiteral("B"), QStringLiteral("乙一")),
               entry(QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("乙二代")),
               entry(QStringLiteral("b2"), QStringLiteral("B"), QStringLiteral("乙二"))});
        QCOMPARE(namesOf(*Json2PojoUtil::taxLocHeaderTitleMutableArray()),
                 QStringList({QStringLiteral("乙"), QStringLiteral("乙二代")}));
        QCOMPARE(childNames(0), QStringList({QStringLiteral("乙一")}));
        QCOMPARE(childNames(1), QStringList({QStringLiteral("乙二")}));
        // In the dictionary the later entry replaces the earlier one under the same index.
        QCOMPARE(Json2PojoUtil::taxLocationForIndex(QStringLiteral("B"))->name, QStringLiteral("乙二代"));
    }

    void listsAndPositions_data()
    {
        // Each row gives extra members for one top-level entry, plus the tel, worktime, lng and
        // lat it should end with. A null expected text means the field must stay null, not merely
        // empty.
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("worktime");
        QTest::addColumn<float>("lng");
        QTest::addColumn<float>("lat");
        QTest::newRow("two texts") << QStringLiteral("\"tel\":[\"0510-1\",\"0510-2\"],\"worktime\":[\"a\"],\"posn\":[120.3,31.5]")
                                   << QStringLiteral("0510-1,0510-2") << QStringLiteral("a") << 120.3f << 31.5f;
        // Empty lists give empty but non-null texts, and an empty posn leaves both coordinates at
        // 0.
        QTest::newRow("empty lists") << QStringLiteral("\"tel\":[],\"worktime\":[],\"posn\":[]")
                                     << QStringLiteral("") << QStringLiteral("") << 0.0f << 0.0f;
        QTest::newRow("missing") << QString() << QString() << QString() << 0.0f << 0.0f;
        // A posn with one number sets only lng, and lat stays 0.
        QTest::newRow("one coordinate, extra ignored") << QStringLiteral("\"posn\":[120.5]")
                                                       << QString() << QString() << 120.5f << 0.0f;
        // Only the first two numbers are read; the third is ignored.
        QTest::newRow("three coordinates") << QStringLiteral("\"posn\":[1,2,3]") << QString() << QString() << 1.0f << 2.0f;
        // A tel given as a string and a null worktime leave both null. The text "120" in posn is
        // skipped, so lng stays 0 while the numeric 31 still sets lat.
        QTest::newRow("wrong types") << QStringLiteral("\"tel\":\"0510\",\"worktime\":null,\"posn\":[\"120\",31]")
                                     << QString() << QString() << 0.0f << 31.0f;
        // Elements that are not strings are dropped before joining, so ["1",2,null,"3"] becomes
        // "1,3".
        QTest::newRow("non-text elements skipped") << QStringLiteral("\"tel\":[\"1\",2,null,\"3\"]")
                                                   << QStringLiteral("1,3") << QString() << 0.0f << 0.0f;
    }
    void listsAndPositions()
    {
        QFETCH(QString, members);
        QFETCH(QString, tel);
        QFETCH(QString, worktime);
        QFETCH(float, lng);
        QFETCH(float, lat);
        build({entry(QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("甲"), members)});
        // A has no sub-offices, so this is the header itself, not its child copy.
        const TaxLocationPtr a = Json2PojoUtil::taxLocHeaderTitleMutableArray()->first();
        QCOMPARE(a->tel, tel);
        // QString equality treats null and empty as equal, so nullness is compared separately.
        QCOMPARE(a->tel.isNull(), tel.isNull());
        QCOMPARE(a->worktime, worktime);
        QCOMPARE(a->worktime.isNull(), worktime.isNull());
        QCOMPARE(a->lng, lng);
        QCOMPARE(a->lat, lat);
    }

    // The tree and the page bridge's office lookup read an entry's members the same way.
    void entryReadByTreeAndLookup_data()
    {
        // The expected fields are joined with "|" in fieldsOf order, and one expectation serves
        // both readers.
        QTest::addColumn<QString>("members");
        // level|type|index|name|addr|pic|tel|worktime|lng|lat
        QTest::addColumn<QString>("fields");
        // posn carries a third number, which both readers ignore.
        QTest::newRow("every member") << QStringLiteral(R"("level":"1","addr":"路1号","pic":"a.png","tel":["1","2"],)"
                                                        R"("worktime":["上午","下午"],"posn":[120.25,31.5,7])")
                                      << QStringLiteral(
                                             R"("1"|"fenju"|"A"|"甲"|"路1号"|"a.png"|"1,2"|"上午,下午"|120.25|31.5)");
        // Only string elements survive: the numbers, null, [] and {} are dropped from tel, and
        // true is dropped from worktime.
        QTest::newRow("list parts that are not texts")
            << QStringLiteral(R"("tel":["1",2,null,"3",[],{}],"worktime":[true,"下午"])")
            << QStringLiteral(R"(<absent>|"fenju"|"A"|"甲"|<absent>|<absent>|"1,3"|"下午"|0|0)");
        // Empty strings stay present as "" rather than absent. An empty first tel element still
        // leaves its comma, so ["","1"] gives ",1".
        QTest::newRow("empty texts") << QStringLiteral(R"("level":"","addr":"","tel":["","1"])")
                                     << QStringLiteral(R"(""|"fenju"|"A"|"甲"|""|<absent>|",1"|<absent>|0|0)");
        QTest::newRow("empty lists") << QStringLiteral(R"("tel":[],"worktime":[],"posn":[])")
                                     << QStringLiteral(R"(<absent>|"fenju"|"A"|"甲"|<absent>|<absent>|""|""|0|0)");
        // A numeric level counts as absent rather than being converted, and a null addr is absent
        // too.
        QTest::newRow("wrong kinds") << QStringLiteral(R"("level":1,"addr":null,"tel":"0510","posn":["120",31])")
                                     << QStringLiteral(
                                            R"(<absent>|"fenju"|"A"|"甲"|<absent>|<absent>|<absent>|<absent>|0|31)");
        QTest::newRow("missing") << QString()
                                 << QStringLiteral(
                                        R"(<absent>|"fenju"|"A"|"甲"|<absent>|<absent>|<absent>|<absent>|0|0)");
    }
    void entryReadByTreeAndLookup()
    {
        QFETCH(QString, members);
        QFETCH(QString, fields);
        // Builds the tree, then reads the same entry through the dictionary and through
        // findTaxOffice, so the two readings must agree field by field.
        build({entry(QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("甲"), members)});
        const QString separator = QStringLiteral("|");
        QCOMPARE(fieldsOf(*Json2PojoUtil::taxLocationForIndex(QStringLiteral("A"))).join(separator), fields);
        // findTaxOffice reads the raw feed text directly, not the built dictionary.
        const std::optional<TaxLocationObject> found = findTaxOffice(gJsonConfig().taxLoc, QStringLiteral("A"));
        QVERIFY(found);
        QCOMPARE(fieldsOf(*found).join(separator), fields);
    }

    void brokenOrAbsentFeed_data()
    {
        // No feed here yields an office. logged marks the one case where the text fails to parse
        // and a single "move failed" line is expected.
        QTest::addColumn<QString>("feed");
        QTest::addColumn<bool>("logged");
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("not JSON") << QStringLiteral("<html>") << true;
        // Only an object holding a taxlocation array is read; other shapes quietly give an empty
        // tree.
        QTest::newRow("top-level list") << QStringLiteral("[{\"index\":\"A\",\"parent\":\"0\"}]") << false;
        QTest::newRow("taxlocation an object") << QStringLiteral("{\"taxlocation\":{\"index\":\"A\"}}") << false;
        // Entries that are not objects are skipped. An object whose index, parent and name are not
        // texts yields no top-level office either.
        QTest::newRow("entries not objects") << QStringLiteral("{\"taxlocation\":[1,\"A\",null]}") << false;
        QTest::newRow("wrong member types") << QStringLiteral("{\"taxlocation\":[{\"index\":1,\"parent\":0,\"name\":[]}]}") << false;
    }
    void brokenOrAbsentFeed()
    {
        QFETCH(QString, feed);
        QFETCH(bool, logged);
        LogCapture log;
        gJsonConfig().taxLoc = feed;
        Json2PojoUtil::taxlocationJson2Dic();
        const auto top = Json2PojoUtil::taxLocHeaderTitleMutableArray();
        // Even a failed build leaves a non-null, empty list, unlike the null list seen before any
        // build.
        QVERIFY(top);
        QVERIFY(top->isEmpty());
        QCOMPARE(log.lines().filter(QStringLiteral("taxlocationJson2Dic move failed:")).size(), logged ? 1 : 0);
        // Stays empty for the run, whatever the feed text becomes.
        gJsonConfig().taxLoc = QStringLiteral("{\"taxlocation\":[{\"index\":\"A\",\"parent\":\"0\"}]}");
        // The build already happened this run, so a valid feed now changes nothing and the empty
        // result stays.
        Json2PojoUtil::taxlocationJson2Dic();
        QVERIFY(Json2PojoUtil::taxLocHeaderTitleMutableArray()->isEmpty());
    }

    void sampleFeedOfTheStandIn()
    {
        // Reads a feed file under the directory named by the LQ_SOURCE_DIR environment variable.
        // The test fails at the open if the variable is unset or the file is missing.
        QFile file(qEnvironmentVariable("LQ_SOURCE_DIR")
                   + QStringLiteral("/tools/bureau/fixtures/feeds/static/mobileSoft/app/config/taxlocation.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        gJsonConfig().taxLoc = QString::fromUtf8(file.readAll());
        Json2PojoUtil::taxlocationJson2Dic();
        const auto top = Json2PojoUtil::taxLocHeaderTitleMutableArray();
        // These checks are loose rather than exact: at least four headers, each with children,
        // every position inside a fixed longitude and latitude box, and exactly two office types.
        QVERIFY(top->size() >= 4);
        QSet<QString> types;
        for (const TaxLocationPtr &office : *top) {
            types.insert(office->type);
            // This holds for every header, because offices without sub-offices get a copy of
            // themselves as their child.
            QVERIFY(!office->childArray->isEmpty());
            QVERIFY(office->lng > 119.5f && office->lng < 121.0f);
            QVERIFY(office->lat > 31.0f && office->lat < 32.0f);
        }
        QCOMPARE(types, QSet<QString>({QStringLiteral("fenju"), QStringLiteral("fuwuT")}));
    }
};

QTEST_GUILESS_MAIN(TestTree)
#include "tst_tree.moc"
