// Every reader given each wrong JSON kind at each key it reads: the stand-in's sample replies
// and feeds are changed one value at a time, and the reading must equal the reading of the
// same document with that value left out (the readers' one leniency), with no crash.
#include "common/LogCapture.h"
#include "model/FpcxReplyReader.h"
#include "model/Json2PojoUtil.h"
#include "model/JsonConfigObject.h"
#include "model/ReplyReaders.h"
#include "model/TaxOfficeFinder.h"
#include "model/GrgnLoginReply.h"
#include "screens/school/NsrxxLoginRecord.h"
#include "service/HttpUtils.h"
#include "model/FormReplyGate.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QtTest>

#include <algorithm>
#include <functional>

namespace {

using Reader = std::function<QStringList(const QByteArray &json)>;

// Null text shows as <null> and any other text sits inside quotes, so a null field and an empty
// one give different lines and the comparison tells them apart.
QString shown(const QString &text)
{
    return text.isNull() ? QStringLiteral("<null>") : QLatin1Char('"') + text + QLatin1Char('"');
}

// Flattens a business reply into comparable lines: return code and message, then each numbered
// list and the school list with name, title, field keys, labels and every row's key, label and
// value triples, then the SMS code. Two readings match only when all of these agree.
QStringList readBusinessReply(const QByteArray &json)
{
    const BusinessReply reply = BusinessReply::fromContent(QString::fromUtf8(json));
    QStringList out{shown(reply.rtnCode()), shown(reply.rtnMsg())};
    const ReplyDetail detail = reply.detail();
    QList<ReplyList> lists;
    for (qsizetype i = 0; i < detail.listCount(); ++i)
        lists.append(detail.listAt(i));
    // The school list is appended after the numbered lists, so it is compared even when listCount
    // is zero.
    lists.append(detail.schoolList());
    for (const ReplyList &list : lists) {
        out << QStringLiteral("list ") + shown(list.name()) + shown(list.title())
            << list.fieldKeys().join(QLatin1Char('|'));
        for (const QString &key : list.fieldKeys())
            out << QStringLiteral("label ") + shown(list.label(key));
        for (const ReplyRow &row : list.rows()) {
            QStringList fields;
            for (const ReplyField &field : list.fields(row))
                fields << shown(field.key) + shown(field.label) + shown(field.value);
            out << QStringLiteral("row ") + fields.join(QLatin1Char(','));
        }
    }
    // The code line exists only when smsCode yields a value, so losing the code shows up as one
    // missing line.
    if (const std::optional<SmsCodeReply> code = reply.smsCode())
        out << QStringLiteral("code ") + shown(code->yzm) + shown(code->yzmObjId);
    return out;
}

// Reads an invoice reply by walking the given node keys with the colour ff0000, recording the two
// number texts, the stopped and detail-state values, and each line's title and colour.
QStringList readFpcx(const QByteArray &json, const QStringList &nodeKeys)
{
    const FpcxReply reply = FpcxReplyReader::read(json, nodeKeys, QStringLiteral("ff0000"));
    QStringList out{shown(reply.fpdm), shown(reply.fphm), QString::number(reply.stopped),
                    QString::number(reply.detailState)};
    for (const TableHeaderObject &line : reply.lines)
        out << shown(line.title) + shown(line.color);
    return out;
}

// Wraps the sample as the business content of a response with return code 00 to a request whose
// function id is the file's stem, and records whether the gate hands over, whether it shows a tip,
// and the tip text.
QStringList readGate(const QByteArray &json, const QString &funcId)
{
    const auto request = PmpRequestMessage::builder().setFuncId(funcId).setParams({}).setValues({}).build();
    const auto response = PmpResponsesMessage::builder().setReturnCode(QStringLiteral("00")).setReturnMsg({})
                              .setBusinessContent(QString::fromUtf8(json)).build();
    const FormReplyGateDecision decision = evaluateFormReplyGate(*request, *response);
    return {QString::number(decision.handOver), QString::number(decision.showTip), shown(decision.tipText)};
}

// Fills a fresh LoginInfo from the reply's detail and records whether the detail counts as
// complete, the identity fields, and the name and value arrays joined with bars.
QStringList readPersonalLogin(const QByteArray &json)
{
    const ReplyDetail detail = BusinessReply::fromContent(QString::fromUtf8(json)).detail();
    LoginInfo info;
    GrgnLoginReply::fill(info, detail);
    return {QString::number(GrgnLoginReply::isComplete(detail)), shown(info.dltxid), shown(info.my),
            shown(info.xm), shown(info.grsbh), shown(info.sfzh), info.nameArray->join(QLatin1Char('|')),
            info.valueArray->join(QLatin1Char('|'))};
}

// The held record starts with xyxh "before" and the form with userId "u", so the reading shows,
// field by field, whether the update kept, replaced or cleared a value from the school list.
QStringList readSchoolLogin(const QByteArray &json)
{
    const ReplyDetail detail = BusinessReply::fromContent(QString::fromUtf8(json)).detail();
    NsrxxLoginInfo held;
    held.xyxh = QStringLiteral("before");
    NsrxxLoginInfo form;
    form.userId = QStringLiteral("u");
    NsrxxLoginRecord::update(held, form, detail.schoolList());
    return {shown(held.userId), shown(held.dltxid), shown(held.xyxh)};
}

// Parses the notices through the HTTP helper and reads them back from the shared configuration,
// one line of tag, title and address per notice.
QStringList readNotices(const QByteArray &json)
{
    HttpUtils().connUrlForIosNoticeData(QString::fromUtf8(json));
    QStringList out;
    for (const auto &notice : *gJsonConfig().noticeArray)
        out << QString::number(notice->tag) + shown(notice->title) + shown(notice->url);
    return out;
}

// The lambda answers a null address with null text and any other with a text naming it; the
// reading then records the location text, the first-enter value, each sm item with its sub-items
// indented, and each sfjn item.
QStringList readConfig(const QByteArray &json)
{
    HttpUtils().readConfiguration(QString::fromUtf8(json), QString(), [](const QString &address) {
        return address.isNull() ? QString() : QStringLiteral("feed at ") + address;
    });
    const JsonConfigObject &config = gJsonConfig();
    QStringList out{shown(config.taxLoc), shown(config.firstEnter)};
    for (const DmObjectPtr &sm : *config.smArray) {
        out << QStringLiteral("sm ") + shown(sm->name) + shown(sm->value) + shown(sm->ysxmKey);
        // value_or turns a missing sub-list into an empty one, so an item without sub-items gives
        // no indented lines.
        for (const DmObjectPtr &sub : sm->ysxmArray.value_or(QList<DmObjectPtr>()))
            out << QStringLiteral("  ") + shown(sub->name) + shown(sub->value);
    }
    for (const DmObjectPtr &sfjn : *config.sfjnArray)
        out << QStringLiteral("sfjn ") + shown(sfjn->name) + shown(sfjn->value);
    return out;
}

// One comma-joined line of an office's eight text fields and its two coordinates printed as
// numbers.
QString office(const TaxLocationObject &o)
{
    return QStringList{shown(o.index), shown(o.level), shown(o.type), shown(o.name), shown(o.addr),
                       shown(o.pic), shown(o.tel), shown(o.worktime), QString::number(o.lng),
                       QString::number(o.lat)}.join(QLatin1Char(','));
}

// Writes the sample into the shared location text, resets the utility, then builds the tree; every
// changed document is read through this same shared state, so the reset comes before each build.
// Each top office is followed by its children, indented.
QStringList readTree(const QByteArray &json)
{
    gJsonConfig().taxLoc = QString::fromUtf8(json);
    Json2PojoUtil::resetForTesting();
    Json2PojoUtil::taxlocationJson2Dic();
    QStringList out;
    for (const TaxLocationPtr &top : *Json2PojoUtil::taxLocHeaderTitleMutableArray()) {
        out << office(*top);
        for (const TaxLocationPtr &child : top->childArray.value_or(QList<TaxLocationPtr>()))
            out << QStringLiteral("  ") + office(*child);
    }
    return out;
}

// The page bridge's lookup of each office that the sample names.
QStringList readOfficeLookup(const QByteArray &json, const QStringList &indexes)
{
    QStringList out;
    for (const QString &index : indexes) {
        // The indexes come from the unchanged feed, so an office dropped or spoiled by the change
        // reads as none.
        const std::optional<TaxLocationObject> found = findTaxOffice(QString::fromUtf8(json), index);
        out << (found ? office(*found) : QStringLiteral("none"));
    }
    return out;
}

// Collects the index text of each entry under taxlocation; an index that is not text yields a null
// string.
QStringList indexesOf(const QByteArray &feed)
{
    QStringList indexes;
    for (const QJsonValue &entry : QJsonDocument::fromJson(feed).object().value(QLatin1String("taxlocation")).toArray())
        indexes << entry.toObject().value(QLatin1String("index")).toString();
    return indexes;
}

// The wrong kinds put in place of a value. A kind equal to the value's own is skipped.
QList<QPair<QString, QJsonValue>> wrongKinds()
{
    // Six kinds: null, a number, true, the text "0", a list mixing every kind, and an object
    // holding keys the readers look for, such as MESSAGEINFO and fpcxjg, so a reader that descends
    // into it meets familiar names with wrong contents.
    return {
        {QStringLiteral("null"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("number"), QJsonValue(12366)},
        {QStringLiteral("bool"), QJsonValue(true)},
        {QStringLiteral("text"), QJsonValue(QStringLiteral("0"))},
        {QStringLiteral("list"), QJsonArray{QJsonValue::Null, 1, QStringLiteral("x"), QJsonArray(), QJsonObject()}},
        {QStringLiteral("nested"), QJsonObject{{QStringLiteral("MESSAGEINFO"), QJsonArray{1}},
                                               {QStringLiteral("fpcxjg"), 0},
                                               {QStringLiteral("0"), QJsonValue::Null}}},
    };
}

// A path to one value: object keys and array positions.
using Path = QList<QVariant>;

// Depth first, parent before child, it records a path for every object key and every object
// element of an array. For {"A":[{"B":1},2]} the paths are A, A/[0] and A/[0]/B; the element 2
// gets no path.
void collectPaths(const QJsonValue &value, Path at, QList<Path> *paths)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            Path next = at;
            next << it.key();
            paths->append(next);
            collectPaths(it.value(), next, paths);
        }
    } else if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // Only rows (object elements) read like an absent element when they are of another
            // kind; the positions of a list of texts or numbers mean something.
            if (!array.at(i).isObject())
                continue;
            Path next = at;
            next << int(i);
            paths->append(next);
            collectPaths(array.at(i), next, paths);
        }
    }
}

// Follows the path from the root, an int step indexing an array and any other step naming a key.
QJsonValue valueAt(const QJsonValue &root, const Path &path)
{
    QJsonValue v = root;
    for (const QVariant &step : path)
        v = step.typeId() == QMetaType::Int ? v.toArray().at(step.toInt()) : v.toObject().value(step.toString());
    return v;
}

// The document with the value at the path replaced, or removed when replacement is undefined.
QJsonValue changed(const QJsonValue &root, const Path &path, const QJsonValue &replacement)
{
    // At the end of the path the replacement takes the old value's place.
    if (path.isEmpty())
        return replacement;
    const QVariant step = path.first();
    const Path rest = path.mid(1);
    if (step.typeId() == QMetaType::Int) {
        QJsonArray array = root.toArray();
        // Removal happens only at the last step; removing an array element shifts the later ones
        // down, so an absent row shortens its list.
        if (rest.isEmpty() && replacement.isUndefined())
            array.removeAt(step.toInt());
        else
            array[step.toInt()] = changed(array.at(step.toInt()), rest, replacement);
        return array;
    }
    // Each level is copied and rebuilt on the way back up, leaving the root passed in unchanged
    // for the next path.
    QJsonObject object = root.toObject();
    if (rest.isEmpty() && replacement.isUndefined())
        object.remove(step.toString());
    else
        object[step.toString()] = changed(object.value(step.toString()), rest, replacement);
    return object;
}

// True for an object or for a non-empty array whose elements are all objects; an empty array gives
// false.
bool holdsObjects(const QJsonValue &value)
{
    if (value.isObject())
        return true;
    const QJsonArray array = value.toArray();
    return !array.isEmpty() && std::all_of(array.begin(), array.end(), [](const QJsonValue &v) { return v.isObject(); });
}

// The path MESSAGEINFO, 0, YZM reads as MESSAGEINFO/[0]/YZM in failure messages.
QString pathText(const Path &path)
{
    QStringList steps;
    for (const QVariant &step : path)
        steps << (step.typeId() == QMetaType::Int ? QStringLiteral("[%1]").arg(step.toInt()) : step.toString());
    return steps.join(QLatin1Char('/'));
}

// Reads a fixture under LQ_SOURCE_DIR; a file that cannot be opened gives an empty array, which
// then fails the parse check in the test.
QByteArray fixture(const QString &relative)
{
    QFile file(qEnvironmentVariable("LQ_SOURCE_DIR") + QStringLiteral("/tools/bureau/fixtures/") + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Serialises an object or an array compactly; the changed documents here are always objects,
// because no path is empty.
QByteArray compact(const QJsonValue &value)
{
    return value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                            : QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
}

} // namespace

// Registers the reader type so it can travel in a QTest data column.
Q_DECLARE_METATYPE(Reader)

class TestWrongKinds : public QObject
{
    Q_OBJECT
private slots:
    // The tree logs one line per office.
    void initTestCase() { silenceSystemLog(); }

    // One row per sample and reader: each service fixture goes through the business-reply,
    // invoice-walk and gate readers, the two login fixtures also through their login readers, then
    // two inline replies and the configuration, notice and tax office feeds.
    void wrongKindReadsAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("sample");
        QTest::addColumn<Reader>("reader");
        const QStringList plain{QStringLiteral("fpcxjg"), QStringLiteral("fpcxjgmx")};
        const QStringList scanned{QStringLiteral("all"), QStringLiteral("fpcxjg"), QStringLiteral("fpcxjgmx")};
        const Reader fpcxPlain = [plain](const QByteArray &j) { return readFpcx(j, plain); };
        const Reader fpcxScanned = [scanned](const QByteArray &j) { return readFpcx(j, scanned); };

        const QString service = QStringLiteral("service/");
        for (const QString &name : QDir(qEnvironmentVariable("LQ_SOURCE_DIR")
                                        + QStringLiteral("/tools/bureau/fixtures/service"))
                                       .entryList({QStringLiteral("*.json")})) {
            const QByteArray sample = fixture(service + name);
            QTest::addRow("list replies: %s", qPrintable(name)) << sample << Reader(readBusinessReply);
            // Samples whose names start with fpEwm are walked with "all" ahead of the usual node
            // keys.
            QTest::addRow("invoice walk: %s", qPrintable(name))
                << sample << (name.startsWith(QLatin1String("fpEwm")) ? fpcxScanned : fpcxPlain);
            // The text before the first dot names the function, so zrr_login.json gives zrr_login.
            const QString funcId = name.section(QLatin1Char('.'), 0, 0);
            QTest::addRow("reply gate: %s", qPrintable(name))
                << sample << Reader([funcId](const QByteArray &j) { return readGate(j, funcId); });
            if (funcId == QLatin1String("zrr_login"))
                QTest::addRow("personal login: %s", qPrintable(name)) << sample << Reader(readPersonalLogin);
            if (funcId == QLatin1String("nsrxx_login"))
                QTest::addRow("school login: %s", qPrintable(name)) << sample << Reader(readSchoolLogin);
        }
        // The school list and the SMS-code reply have no fixture of their own yet.
        QTest::newRow("school list") << QByteArrayLiteral(
            R"({"MESSAGEINFO":{"RTNCODE":"00","RTNMSG":"ok","DTAILINFO":{"XSSX":"MSGLIST0",)"
            R"("XSSX_CH":{"MSGLIST0":"课程"},"XSSX_MSGLIST0":"KCMC;XS","XSSX_CH_MSGLIST0":{"KCMC":"课程名称","XS":"学时"},)"
            R"("MSGLIST0":[{"KCMC":"会计基础","XS":"12"},{"KCMC":"税法","XS":"8"}]}}})")
                                     << Reader(readBusinessReply);
        QTest::newRow("sms code") << QByteArrayLiteral(
            R"({"MESSAGEINFO":{"RTNCODE":"00","MESSAGELIST":[{"YZM":"1111","YZMOBJID":"a"},{"YZM":"2222","YZMOBJID":"b"}]}})")
                                  << Reader(readBusinessReply);
        const QString feeds = QStringLiteral("feeds/static/mobileSoft/app/");
        QTest::newRow("configuration") << fixture(feeds + QStringLiteral("config/app_config.json")) << Reader(readConfig);
        QTest::newRow("notices") << fixture(feeds + QStringLiteral("notice/notices.json")) << Reader(readNotices);
        QTest::newRow("tax offices") << fixture(feeds + QStringLiteral("config/taxlocation.json")) << Reader(readTree);
        // The feed is read a second time here to take the indexes the lookup rows search for.
        const QByteArray offices = fixture(feeds + QStringLiteral("config/taxlocation.json"));
        const QStringList indexes = indexesOf(offices);
        QTest::newRow("office lookup") << offices
                                       << Reader([indexes](const QByteArray &j) { return readOfficeLookup(j, indexes); });
    }

    // For every path it reads the document with that value removed, then with each wrong kind in
    // its place, and requires both readings to be identical.
    void wrongKindReadsAsAbsent()
    {
        QFETCH(QByteArray, sample);
        QFETCH(Reader, reader);
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(sample, &error);
        QVERIFY2(error.error == QJsonParseError::NoError && doc.isObject(), qPrintable(error.errorString()));
        const QJsonValue root = doc.object();
        // The untouched sample must give a non-empty reading, so a reader that returns nothing for
        // every input cannot pass.
        QVERIFY(!reader(sample).isEmpty());

        QList<Path> paths;
        collectPaths(root, {}, &paths);
        // A sample with no keys at all would compare nothing, so it fails here.
        QVERIFY(!paths.isEmpty());
        int tried = 0;
        for (const Path &path : std::as_const(paths)) {
            const QJsonValue original = valueAt(root, path);
            // The absent reading is made once per path and shared by every wrong kind tried there.
            const QStringList absent = reader(compact(changed(root, path, QJsonValue::Undefined)));
            for (const auto &[kind, value] : wrongKinds()) {
                // A text is surely wrong only where an object or a list of rows belongs: the
                // samples hold a few texts of a wrong kind on purpose.
                if (value.type() == original.type() || (value.isString() && !holdsObjects(original)))
                    continue;
                // Each wrong kind is put into a fresh copy of the root, so changes never pile up
                // across kinds or paths.
                const QStringList read = reader(compact(changed(root, path, value)));
                QVERIFY2(read == absent, qPrintable(QStringLiteral("%1 at %2:\n%3\n-- absent --\n%4")
                                                        .arg(kind, pathText(path), read.join(QLatin1Char('\n')),
                                                             absent.join(QLatin1Char('\n')))));
                // Counts only the comparisons actually made; skipped kinds are not counted.
                ++tried;
            }
        }
        // The whole document of each wrong kind: no crash, and read as no document at all.
        const QStringList nothing = reader(QByteArrayLiteral("{}"));
        // Every top-level value that is not an object, empty input included, must read exactly
        // like an empty object.
        for (const QByteArray &top : {QByteArrayLiteral("null"), QByteArrayLiteral("1"), QByteArrayLiteral("[]"),
                                      QByteArrayLiteral("[{}]"), QByteArrayLiteral("\"x\""), QByteArray()})
            QCOMPARE(reader(top), nothing);
        // Logs how many changed documents were compared, which shows when the skip rules leave
        // little to try.
        qInfo("%d changed documents read", tried);
    }
};

// Runs without a GUI application, since every reader here only parses text.
QTEST_GUILESS_MAIN(TestWrongKinds)
#include "tst_wrongkinds.moc"
