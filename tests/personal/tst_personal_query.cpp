/*
 * Tests the personal query screens end to end. Each slot opens the menu with a login held, taps a
 * menu key to push a criteria screen, taps its query button, and checks the names and values the
 * request carried under each funcId. It then checks the result screens built from the replies:
 * section titles and rows are flattened to strings, and badge taps drill down to further screens
 * or requests. Shared state is reset in init(): the choice lists in gJsonConfig() and the login
 * G1/D1. The date is pinned once, so every derived date in the expected strings is fixed.
 */
#include "PersonalFixture.h"

#include "common/InFlight.h"
#include "common/LogCapture.h"
#include "common/PlainTexts.h"
#include "model/JsonConfigObject.h"
#include "platform/formkit/FormElements.h"
#include "platform/formkit/FormPickers.h"
#include "platform/ui/Clock.h"
#include "screens/personal/GrgnMenuViewController.h"
#include "screens/personal/GrgnMxQueryViewController.h"
#include "screens/personal/GrgnResultRenderer.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>

using namespace personaltest;
using platform::FormBadgeElement;
using platform::FormChoiceElement;
using platform::FormDateElement;
using platform::FormLabelElement;

namespace {

// Builds one choice entry. The optional list is moved into ysxmArray; nullopt means the entry
// carries no sub-items, which is the case for every sub-item and every sfjn entry below.
DmObjectPtr dm(const QString &name, const QString &value, std::optional<QList<DmObjectPtr>> ysxm = std::nullopt)
{
    auto entry = std::make_shared<DmObject>();
    entry->name = name;
    entry->value = value;
    entry->ysxmArray = std::move(ysxm);
    return entry;
}

// Fills both choice lists the criteria screens read. In smArray, position 0 is "全部" with an empty
// value, and positions 1 and 2 carry sub-lists that each start with an empty-valued "全部".
// taxItemChoiceRefillsTheSubItems relies on position 2 being the "0103" entry with three
// sub-items. In sfjnArray, positions 0 to 2 carry the values "", "Y" and "N".
void fillConfiguration()
{
    gJsonConfig().smArray = QList<DmObjectPtr>{
        dm(QStringLiteral("全部"), QStringLiteral("")),
        dm(QStringLiteral("工资、薪金所得"), QStringLiteral("0101"),
           QList<DmObjectPtr>{dm(QStringLiteral("全部"), QStringLiteral("")), dm(QStringLiteral("正常工资薪金"), QStringLiteral("010101"))}),
        dm(QStringLiteral("劳务报酬所得"), QStringLiteral("0103"),
           QList<DmObjectPtr>{dm(QStringLiteral("全部"), QStringLiteral("")), dm(QStringLiteral("劳务报酬"), QStringLiteral("0301")),
                              dm(QStringLiteral("稿酬"), QStringLiteral("0302"))}),
    };
    gJsonConfig().sfjnArray = QList<DmObjectPtr>{dm(QStringLiteral("全部"), QStringLiteral("")),
                                                dm(QStringLiteral("已缴纳"), QStringLiteral("Y")),
                                                dm(QStringLiteral("未缴纳"), QStringLiteral("N"))};
}

// These two values appear in every expected request string, e.g.
// "grsdswsqk;G1;2015-01-01;2015-08-15;D1" has G1 second and D1 last.
std::shared_ptr<LoginInfo> heldLogin()
{
    auto info = std::make_shared<LoginInfo>();
    info->grsbh = QStringLiteral("G1");
    info->dltxid = QStringLiteral("D1");
    return info;
}

// Picks the item at the position in the choice's picker.
bool pick(platform::FormViewController &screen, const QString &key, int position)
{
    // Fails early if the key's row could not be tapped, so no click goes to a picker that was
    // never opened.
    if (!tapKey(screen, key))
        return false;
    // The picker is found by object name under the screen's view, so it must already exist when
    // tapKey returns.
    auto *picker = screen.view()->findChild<platform::FormChoicePicker *>(QStringLiteral("formChoicePicker"));
    if (!picker)
        return false;
    QListWidget *list = picker->list();
    // Clicks the centre of the item's rectangle in the viewport, so the selection goes through the
    // same mouse path a user would take. Success only means the click was sent, not that the
    // selection changed.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(position)).center());
    return true;
}

// "title=value" for labels, "[badge]" for badges, per section.
QList<QStringList> rowsOf(const platform::FormRoot &root)
{
    // One string list per section, in section order. Elements that are neither labels nor badges
    // are skipped, but their section still yields a (possibly empty) list, so indexes line up with
    // sections().
    QList<QStringList> rows;
    for (const platform::FormSectionPtr &section : root.sections()) {
        QStringList texts;
        for (const platform::FormElementPtr &element : section->elements()) {
            // Labels are tested first; each element lands in at most one branch.
            if (auto *label = dynamic_cast<FormLabelElement *>(element.get()))
                texts << label->title() + QLatin1Char('=') + label->value();
            else if (auto *badge = dynamic_cast<FormBadgeElement *>(element.get()))
                texts << QStringLiteral("[%1|%2]").arg(badge->title(), badge->badge());
        }
        rows << texts;
    }
    return rows;
}

// Empty and null titles are kept, so the list length equals the section count; e.g. the
// declarations result expects one title followed by two null strings.
QStringList sectionTitles(const platform::FormRoot &root)
{
    QStringList titles;
    for (const platform::FormSectionPtr &section : root.sections())
        titles << section->title();
    return titles;
}

// What rowsOf yields for a badge with an empty title and this badge text. Tests compare it in
// position to locate the tappable element in a row.
const QString kBadge = QStringLiteral("[|点击查看明细]");

// Reads the named file under LQ_SOURCE_DIR and wraps it as a reply with return code "00", an empty
// message and the file's text as business content. A missing file stops the whole run through
// qFatal.
PmpResponsesMessage replyFromFixture(const QString &file)
{
    QFile fixture(qEnvironmentVariable("LQ_SOURCE_DIR") + QStringLiteral("/tools/bureau/fixtures/service/") + file);
    if (!fixture.open(QIODevice::ReadOnly))
        qFatal("fixture missing");
    return PmpResponsesMessage::builder()
        .setReturnCode(QStringLiteral("00"))
        .setReturnMsg(QString())
        .setBusinessContent(QString::fromUtf8(fixture.readAll()))
        .buildPartial();
}

} // namespace

// Every slot builds its own Criteria, so its Stage and the screens it shows are released when the
// slot ends.
class TestPersonalQuery : public QObject
{
    Q_OBJECT

    // The menu with a login held, then the nested criteria root with the key opened.
    struct Criteria {
        // Holds the navigation stack the screens are pushed onto; depth() and top() below read
        // from it.
        Stage stage;
        // Kept as a shared pointer so the menu outlives the pushed criteria screen for the whole
        // test.
        std::shared_ptr<GrgnMenuViewController> menu;
        // Non-owning; points at whatever the stage has on top after the menu key is tapped.
        GrgnMxQueryViewController *screen = nullptr;
    };
    static void openCriteria(Criteria &c, const QString &key)
    {
        // Shows the menu form "grmenuform", then pushes the criteria screen by tapping the key.
        // The final check makes sure the tap pushed a new screen rather than leaving the menu on
        // top.
        c.menu = c.stage.show<GrgnMenuViewController>(QStringLiteral("grmenuform"));
        QVERIFY(c.menu);
        QVERIFY(tapKey(*c.menu, key));
        c.screen = c.stage.top<GrgnMxQueryViewController>();
        QVERIFY(c.screen);
        QVERIFY(c.screen != c.menu.get());
    }
    // Taps the query button; the request the stand-in received, once its reply has been handled.
    static BureauControl::ServiceRequest queryAndWait(GrgnMxQueryViewController &screen, const QString &funcId)
    {
        // Counted before the tap so the wait detects a new request even when earlier steps already
        // sent one under the same funcId.
        const qsizetype before = received(funcId).size();
        if (!tapKey(screen, QStringLiteral("queryButton")))
            return {};
        // Waits up to 5000 ms for the new entry. On timeout a default request is returned, so the
        // caller's checks on decoded, params or values fail.
        if (!QTest::qWaitFor([&] { return received(funcId).size() > before; }, 5000))
            return {};
        // The second wait lasts until nothing is in flight, so the reply has been handled (result
        // pushed or tip shown) before the caller inspects the stage.
        if (!QTest::qWaitFor([] { return inflight::requests().isEmpty(); }, 5000))
            return {};
        // The last entry is the request this tap just produced.
        return received(funcId).last();
    }

private slots:
    void initTestCase()
    {
        // Every default date follows from this day: start dates become 2015-01-01 or 2015-01, and
        // end dates become 2015-08-15 or 2015-08.
        platform::Clock::pinToday(QDate(2015, 8, 15));
    }
    void init()
    {
        // Reset comes first, then config and login, so each slot starts from the same lists and
        // the G1/D1 login. Slots that need other lists or another login overwrite them after this.
        resetState();
        fillConfiguration();
        app()->setLoginInfo(heldLogin());
    }

    void criteriaStartOnTheFirstOfJanuary()
    {
        Criteria c;
        // The yhwtdk criteria screen: both start fields default to the first of January of the
        // pinned year.
        openCriteria(c, QStringLiteral("yhwtdk"));
        QCOMPARE(c.screen->titleLabel()->text(), QStringLiteral("银行委托代扣查询"));
        const auto root = c.screen->root();
        QCOMPARE(root->elementWithKey<FormDateElement>(QStringLiteral("skssqs"))->dateValue(), QDate(2015, 1, 1));
        QCOMPARE(root->elementWithKey<FormDateElement>(QStringLiteral("fsyfs"))->dateValue(), QDate(2015, 1, 1));
        // The ends keep what the definition gives.
        QCOMPARE(root->elementWithKey<FormDateElement>(QStringLiteral("fsyfz"))->dateValue(), QDate(2015, 8, 15));
        // The query button's enabled background is compared against a fixed RGB value.
        QCOMPARE(root->elementWithKey(QStringLiteral("queryButton"))->appearance()->backgroundColorEnabled,
                 QColor(0x42, 0x8b, 0xca));
    }

    void queriesSendTheirNamesAndValues_data()
    {
        // key is the menu key, funcId is the service the query goes to, and names and values are
        // the ';'-joined lists expected on the request, position for position.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("funcId");
        QTest::addColumn<QString>("names");
        QTest::addColumn<QString>("values");
        // Both strings follow from the pinned date; day-based queries send "2015-08-15" and
        // month-based ones send "2015-08".
        const QString day = QStringLiteral("2015-08-15");
        const QString month = QStringLiteral("2015-08");
        // SM_DM, SFYJN and YSXM_DM are sent empty because each choice starts on its "全部" entry,
        // whose value is "", giving eight names and eight values with three empty slots.
        QTest::newRow("grsdssbmx") << QStringLiteral("grmxsb") << QStringLiteral("grsdssbmx")
                                   << QStringLiteral("servId;grsbh;SKSSQS;SKSSQZ;SM_DM;SFYJN;YSXM_DM;dltxid")
                                   << QStringLiteral("grsdssbmx;G1;2015-01-01;%1;;;;D1").arg(day);
        QTest::newRow("grsdswsqk") << QStringLiteral("grwsqkmx") << QStringLiteral("grsdswsqk")
                                   << QStringLiteral("servId;grsbh;SKSSQS;SKSSQZ;dltxid")
                                   << QStringLiteral("grsdswsqk;G1;2015-01-01;%1;D1").arg(day);
        QTest::newRow("zmkjqk") << QStringLiteral("zmkjqkmx") << QStringLiteral("zmkjqk")
                                << QStringLiteral("servId;grsbh;kjrqs;kjrqz;dltxid")
                                << QStringLiteral("zmkjqk;G1;2015-01-01;%1;D1").arg(day);
        QTest::newRow("zrr_sbfjfcx") << QStringLiteral("sbfjfcx") << QStringLiteral("zrr_sbfjfcx")
                                     << QStringLiteral("servId;grsbh;FKSSQS;FKSSQZ;dltxid")
                                     << QStringLiteral("zrr_sbfjfcx;G1;2015-01;%1;D1").arg(month);
        // %1 appears twice; arg() fills both with the month, giving
        // "zrr_yhwtdkcx;G1;2015-01;2015-08;2015-01;2015-08;D1".
        QTest::newRow("zrr_yhwtdkcx") << QStringLiteral("yhwtdk") << QStringLiteral("zrr_yhwtdkcx")
                                      << QStringLiteral("servId;grsbh;SKSSQS;SKSSQZ;FSYFS;FSYFZ;dltxid")
                                      << QStringLiteral("zrr_yhwtdkcx;G1;2015-01;%1;2015-01;%1;D1").arg(month);
    }
    void queriesSendTheirNamesAndValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, funcId);
        QFETCH(QString, names);
        QFETCH(QString, values);
        Criteria c;
        openCriteria(c, key);
        // Each row runs the same path: open criteria, query, then compare the exact strings the
        // service decoded.
        const auto request = queryAndWait(*c.screen, funcId);
        QVERIFY(request.decoded);
        QCOMPARE(request.params, names);
        QCOMPARE(request.values, values);
        // Every reply pushes a result screen above the criteria.
        QTRY_VERIFY(c.stage.top() != c.screen);
        // Results reuse the query screen class, so the pushed root names GrgnMxQueryViewController
        // as its controller.
        QCOMPARE(c.stage.top<GrgnMxQueryViewController>()->root()->controllerName(),
                 QStringLiteral("GrgnMxQueryViewController"));
    }

    void missingLoginValuesKeepTheirPlaces()
    {
        // An empty LoginInfo leaves grsbh and dltxid empty.
        app()->setLoginInfo(std::make_shared<LoginInfo>());
        Criteria c;
        openCriteria(c, QStringLiteral("grwsqkmx"));
        const auto request = queryAndWait(*c.screen, kFuncIdGrsdswsqk);
        // The empty login values keep their slots: the string has five fields, the second and last
        // empty, matching the five names.
        QCOMPARE(request.values, QStringLiteral("grsdswsqk;;2015-01-01;2015-08-15;"));
        // The field counts must stay equal so names and values still pair up by position.
        QCOMPARE(split(request.values).size(), split(request.params).size());
    }

    void taxItemChoiceRefillsTheSubItems()
    {
        Criteria c;
        openCriteria(c, QStringLiteral("grmxsb"));
        const auto root = c.screen->root();
        // The three choices read from gJsonConfig(): smSel, ysxmSel and sfjnSel.
        auto sm = root->elementWithKey<FormChoiceElement>(QStringLiteral("smSel"));
        auto ysxm = root->elementWithKey<FormChoiceElement>(QStringLiteral("ysxmSel"));
        auto sfjn = root->elementWithKey<FormChoiceElement>(QStringLiteral("sfjnSel"));
        // smSel holds all three configured entries, and sfjnSel's values come straight from
        // sfjnArray.
        QCOMPARE(sm->items().size(), 3);
        QCOMPARE(sfjn->values(), QStringList({QStringLiteral(""), QStringLiteral("Y"), QStringLiteral("N")}));
        // Until the tax item changes, the sub-items are the definition's.
        QCOMPARE(ysxm->items(), QStringList{QStringLiteral("全部")});

        // Position 2 is the "0103" entry. Its sub-list replaces ysxmSel's items and values, and
        // the selection resets to 0, shown as "全部".
        QVERIFY(pick(*c.screen, QStringLiteral("smSel"), 2));
        QCOMPARE(ysxm->items(), QStringList({QStringLiteral("全部"), QStringLiteral("劳务报酬"), QStringLiteral("稿酬")}));
        QCOMPARE(ysxm->values(), QStringList({QStringLiteral(""), QStringLiteral("0301"), QStringLiteral("0302")}));
        QCOMPARE(ysxm->selected(), 0);
        QCOMPARE(ysxm->shownText(), QStringLiteral("全部"));
        // Waits for the picker to close, so the next pick's lookup by object name finds only the
        // picker its own tap opens.
        QTRY_VERIFY(!c.screen->view()->findChild<platform::FormChoicePicker *>());

        // ysxmSel position 2 is now "0302", and sfjnSel position 1 below is "Y".
        QVERIFY(pick(*c.screen, QStringLiteral("ysxmSel"), 2));
        QTRY_VERIFY(!c.screen->view()->findChild<platform::FormChoicePicker *>());
        QVERIFY(pick(*c.screen, QStringLiteral("sfjnSel"), 1));
        QTRY_VERIFY(!c.screen->view()->findChild<platform::FormChoicePicker *>());
        const auto request = queryAndWait(*c.screen, kFuncIdGrsdssbmx);
        const QStringList values = split(request.values);
        // Indexes follow the name order "servId;grsbh;SKSSQS;SKSSQZ;SM_DM;SFYJN;YSXM_DM;dltxid",
        // so 4, 5 and 6 are the three picked codes.
        QCOMPARE(values.at(4), QStringLiteral("0103"));   // SM_DM
        QCOMPARE(values.at(5), QStringLiteral("Y"));      // SFYJN
        QCOMPARE(values.at(6), QStringLiteral("0302"));   // YSXM_DM
    }

    // A configuration whose first tax item is not "全部": the row shows the item it sends.
    void taxItemRowShowsTheCodeItSends()
    {
        // Neither list starts with "全部" here, so nothing is picked and the first entries ("0101"
        // and "Y") are what the rows must show and the query must send.
        gJsonConfig().smArray = QList<DmObjectPtr>{dm(QStringLiteral("工资、薪金所得"), QStringLiteral("0101")),
                                                  dm(QStringLiteral("劳务报酬所得"), QStringLiteral("0103"))};
        gJsonConfig().sfjnArray = QList<DmObjectPtr>{dm(QStringLiteral("已缴纳"), QStringLiteral("Y"))};
        Criteria c;
        openCriteria(c, QStringLiteral("grmxsb"));
        // For each key, the row's "value" label must show the name of the entry whose code is
        // sent.
        for (const auto &[key, name] : {std::pair{QStringLiteral("smSel"), QStringLiteral("工资、薪金所得")},
                                        std::pair{QStringLiteral("sfjnSel"), QStringLiteral("已缴纳")}}) {
            platform::FormRowWidget *row = formstage::rowOf(*c.screen, key);
            QVERIFY(row);
            QCOMPARE(row->findChild<QLabel *>(QStringLiteral("value"))->text(), name);
        }
        const QStringList values = split(queryAndWait(*c.screen, kFuncIdGrsdssbmx).values);
        // QStringList::value returns an empty string for an index out of range, so a short request
        // fails the comparison instead of asserting.
        QCOMPARE(values.value(4), QStringLiteral("0101"));   // SM_DM
        QCOMPARE(values.value(5), QStringLiteral("Y"));      // SFYJN
    }

    void choiceWithoutSubItemsChangesNothingElse()
    {
        // A hand-built root with no ysxmSel element: smSel is created without items, and "other"
        // has one item, "甲", selected.
        auto root = std::make_shared<platform::FormRoot>();
        root->setTitle(QStringLiteral("条件"));
        auto section = std::make_shared<platform::FormSection>();
        auto sm = std::make_shared<FormChoiceElement>(QStringLiteral("税目"));
        sm->setKey(QStringLiteral("smSel"));
        section->addElement(sm);
        auto other = std::make_shared<FormChoiceElement>(QStringLiteral("其他"), QStringList{QStringLiteral("甲")}, 0);
        other->setKey(QStringLiteral("other"));
        section->addElement(other);
        root->addSection(section);
        // The controller name makes the stage build a GrgnMxQueryViewController for this root.
        root->setControllerName(QStringLiteral("GrgnMxQueryViewController"));
        Stage stage;
        auto screen = stage.show<GrgnMxQueryViewController>(root);
        QVERIFY(screen);
        // After picking position 1 in smSel, its selection must be 1 while "other" keeps its item
        // and shown text.
        QVERIFY(pick(*screen, QStringLiteral("smSel"), 1));
        QCOMPARE(sm->selected(), 1);
        QCOMPARE(other->items(), QStringList{QStringLiteral("甲")});
        QCOMPARE(other->shownText(), QStringLiteral("甲"));
    }

    void declarationsShowFirstListInFullAndSecondInSummary()
    {
        Criteria c;
        openCriteria(c, QStringLiteral("grmxsb"));
        // The returned request is not checked; the wait only makes sure the reply was handled.
        queryAndWait(*c.screen, kFuncIdGrsdssbmx);
        QTRY_VERIFY(c.stage.top() != c.screen);
        auto *result = c.stage.top<GrgnMxQueryViewController>();
        QCOMPARE(result->titleLabel()->text(), QStringLiteral("个人申报明细查询"));
        // Three sections: the summary list with a title, then one untitled section per row of the
        // second list.
        QCOMPARE(sectionTitles(*result->root()), QStringList({QStringLiteral("申报汇总"), QString(), QString()}));
        // The first list shows all its fields. Each row of the second list starts with the badge
        // and shows only a subset of fields.
        const QList<QStringList> expected{
            {QStringLiteral("姓名=张晓岚"), QStringLiteral("所属期起=2015-01-01"), QStringLiteral("所属期止=2015-06-30"),
             QStringLiteral("应纳税额合计=1290.00")},
            {kBadge, QStringLiteral("应税项目=工资薪金"), QStringLiteral("所属期起=2015-01-01"), QStringLiteral("应纳税额=215.00")},
            {kBadge, QStringLiteral("应税项目=工资薪金"), QStringLiteral("所属期起=2015-02-01"), QStringLiteral("应纳税额=215.00")},
        };
        QCOMPARE(rowsOf(*result->root()), expected);

        // The badge opens the whole row, titled with its list's title.
        QVERIFY(tapElement(*result, result->root()->sections().at(2)->elements().first().get()));
        auto *detail = c.stage.top<GrgnMxQueryViewController>();
        QVERIFY(detail != result);
        QCOMPARE(detail->titleLabel()->text(), QStringLiteral("申报明细"));
        const QList<QStringList> detailRows{
            {QStringLiteral("扣缴义务人=岚桥港务集团"), QStringLiteral("应税项目=工资薪金"), QStringLiteral("所属期起=2015-02-01"),
             QStringLiteral("所属期止=2015-02-28"), QStringLiteral("收入额=8600.00"), QStringLiteral("应纳税额=215.00")}};
        QCOMPARE(rowsOf(*detail->root()), detailRows);
        // Five screens are on the stack after the drill-down, counted through the stage.
        QCOMPARE(c.stage.depth(), 5);
    }

    // The payment reply yields a single badge row in summary; no full first list precedes it.
    void paymentsShowOnlyTheFirstListInSummary()
    {
        Criteria c;
        openCriteria(c, QStringLiteral("sbfjfcx"));
        queryAndWait(*c.screen, kFuncIdZrrSbfjfcx);
        QTRY_VERIFY(c.stage.top() != c.screen);
        auto *result = c.stage.top<GrgnMxQueryViewController>();
        QCOMPARE(result->titleLabel()->text(), QStringLiteral("社保缴费信息查询"));
        const QList<QStringList> expected{
            {kBadge, QStringLiteral("征收年月=2015-03"), QStringLiteral("费款所属期=2015-03"), QStringLiteral("缴费类型=正常应缴")}};
        QCOMPARE(rowsOf(*result->root()), expected);
    }

    void emptyFirstListShowsTheTip()
    {
        // The "empty" reply variant gives grsdssbmx a reply whose first list is empty.
        BureauControl::setReplyVariant(kFuncIdGrsdssbmx, QStringLiteral("empty"));
        Criteria c;
        openCriteria(c, QStringLiteral("grmxsb"));
        queryAndWait(*c.screen, kFuncIdGrsdssbmx);
        // With an empty first list, no result screen is pushed; the tip text appears on the
        // criteria screen's HUD.
        QTRY_COMPARE(hudText(*c.screen), GrgnResultRenderer::noDataMessage());
        QCOMPARE(GrgnResultRenderer::noDataMessage(), QStringLiteral("未查找到相关数据!"));
        // The stack top stays the criteria screen because no result screen was pushed.
        QCOMPARE(c.stage.top(), c.screen);
    }

    void laterEmptyListAddsNothing()
    {
        Criteria c;
        openCriteria(c, QStringLiteral("grwsqkmx"));
        queryAndWait(*c.screen, kFuncIdGrsdswsqk);
        QTRY_VERIFY(c.stage.top() != c.screen);
        auto *result = c.stage.top<GrgnMxQueryViewController>();
        // The reply's later list is empty, so only the first list's section appears.
        QCOMPARE(sectionTitles(*result->root()), QStringList{QStringLiteral("完税情况")});
        // A later empty list does not trigger the tip; only an empty first list does.
        QVERIFY(hudText(*c.screen) != GrgnResultRenderer::noDataMessage());
    }

    void certificateBadgeDrillsDownFromTheCriteriaScreen()
    {
        Criteria c;
        openCriteria(c, QStringLiteral("zmkjqkmx"));
        queryAndWait(*c.screen, kFuncIdZmkjqk);
        QTRY_VERIFY(c.stage.top() != c.screen);
        auto *result = c.stage.top<GrgnMxQueryViewController>();
        QCOMPARE(result->titleLabel()->text(), QStringLiteral("证明开具情况查询"));
        const QList<QStringList> expected{
            {QStringLiteral("开具年度=2014"), kBadge, QStringLiteral("文书编号=WS2014000123")},
            {QStringLiteral("开具年度=2013"), kBadge, QStringLiteral("文书编号=WS2013000456")}};
        QCOMPARE(rowsOf(*result->root()), expected);
        // Each certificate row gets its own section, both titled the same, with label, badge,
        // label.
        QCOMPARE(sectionTitles(*result->root()), QStringList({QStringLiteral("证明开具情况"), QStringLiteral("证明开具情况")}));

        // All three parameters, though "WSLX_DM" is not a field of the list.
        QVERIFY(tapElement(*result, result->root()->sections().at(0)->elements().at(1).get()));
        QTRY_COMPARE(received(kFuncIdZmkjqkmx).size(), 1);
        const auto request = received(kFuncIdZmkjqkmx).first();
        const QStringList names = split(request.params);
        const QStringList values = split(request.values);
        // Six names: the three fixed ones first, then the row's three parameters, one of which is
        // not among the list's displayed fields.
        QCOMPARE(names.size(), 6);
        QCOMPARE(values.size(), 6);
        QCOMPARE(names.mid(0, 3), QStringList({QStringLiteral("servId"), QStringLiteral("grsbh"), QStringLiteral("dltxid")}));
        QCOMPARE(values.mid(0, 3), QStringList({QStringLiteral("zmkjqkmx"), QStringLiteral("G1"), QStringLiteral("D1")}));
        QMap<QString, QString> pairs;
        // Positions 3 to 5 go into a map, so the row's parameters are checked without fixing their
        // order.
        for (int i = 3; i < 6; ++i)
            pairs.insert(names.at(i), values.at(i));
        const QMap<QString, QString> wanted{{QStringLiteral("KJND"), QStringLiteral("2014")},
                                            {QStringLiteral("WSBH"), QStringLiteral("WS2014000123")},
                                            {QStringLiteral("WSLX_DM"), QStringLiteral("01")}};
        QCOMPARE(pairs, wanted);

        // The criteria screen sent it; its result lands on top, in full and without badges.
        QTRY_VERIFY(c.stage.top() != result);
        auto *detail = c.stage.top<GrgnMxQueryViewController>();
        QCOMPARE(detail->titleLabel()->text(), QStringLiteral("证明开具情况查询"));
        const QList<QStringList> detailRows{
            {QStringLiteral("应税项目=工资薪金"), QStringLiteral("税款所属期=2014-01"), QStringLiteral("实缴税额=215.00")}};
        QCOMPARE(rowsOf(*detail->root()), detailRows);
        // With the detail on top and the tapped result below it, depth()-3 is the criteria screen,
        // which sent the request.
        QCOMPARE(c.stage.navigation->viewControllers().at(c.stage.depth() - 3).get(), c.screen);

        // A row without "WSLX_DM" sends the two it has.
        QVERIFY(tapElement(*result, result->root()->sections().at(1)->elements().at(1).get()));
        QTRY_COMPARE(received(kFuncIdZmkjqkmx).size(), 2);
        QCOMPARE(split(received(kFuncIdZmkjqkmx).last().params).size(), 5);
        // The second drill-down also pushes a new screen over the first detail.
        QTRY_VERIFY(c.stage.top() != detail);
    }

    void insuranceReplyDrillsDownByEmployer()
    {
        Criteria c;
        openCriteria(c, QStringLiteral("grwsqkmx"));
        // No screen asks for "zrr_grcbxx"; its reply is rendered when it arrives all the same.
        const auto request = PmpRequestMessage::builder()
                                 .setFuncId(kFuncIdZrrGrcbxx)
                                 .setParams(QStringLiteral("servId"))
                                 .setValues(kFuncIdZrrGrcbxx)
                                 .buildPartial();
        LogCapture log;
        // LogCapture records log output for the duration of the call; the check below expects the
        // content to be logged under this prefix.
        c.screen->handleResponseMessage(request, replyFromFixture(QStringLiteral("zrr_grcbxx.json")));
        QVERIFY(log.contains(QStringLiteral("GrgnMxQueryViewController handleResponseMessage bussinessContent:")));
        // Read without QTRY, so the result must already be on top when handleResponseMessage
        // returns.
        auto *result = c.stage.top<GrgnMxQueryViewController>();
        QVERIFY(result != c.screen);
        QCOMPARE(result->titleLabel()->text(), QStringLiteral("个人参保信息查询"));
        const QList<QStringList> expected{{QStringLiteral("险种=养老保险"), kBadge, QStringLiteral("参保状态=正常参保")}};
        QCOMPARE(rowsOf(*result->root()), expected);

        // Tapping the row's badge sends zrr_grcbxxdw with the login values followed by DWSBH taken
        // from the tapped row.
        QVERIFY(tapElement(*result, result->root()->sections().at(0)->elements().at(1).get()));
        QTRY_COMPARE(received(kFuncIdZrrGrcbxxdw).size(), 1);
        QCOMPARE(received(kFuncIdZrrGrcbxxdw).first().params, QStringLiteral("servId;grsbh;dltxid;DWSBH"));
        QCOMPARE(received(kFuncIdZrrGrcbxxdw).first().values, QStringLiteral("zrr_grcbxxdw;G1;D1;3702000001"));
        QTRY_VERIFY(c.stage.top() != result);
        // The employer result screen is titled "个人服务".
        QCOMPARE(c.stage.top<GrgnMxQueryViewController>()->titleLabel()->text(), QStringLiteral("个人服务"));
    }

    // A reply's values and list titles reach the result screen as their characters, and every
    // row is as tall as its value is drawn.
    void replyTextsAreDrawnAsTheirCharacters_data() { plaintexts::addMarkupRows(); }

    void replyTextsAreDrawnAsTheirCharacters()
    {
        QFETCH(QString, text);
        // The row's SKSSQS carries the data-row text, so the first displayed value must show it as
        // characters.
        const QJsonObject row{{QStringLiteral("SKSSQS"), text},
                              {QStringLiteral("SKSSQZ"), QStringLiteral("2015-01-31")},
                              {QStringLiteral("SJSE"), QStringLiteral("215.00")}};
        // XSSX names the list key "WSQK". XSSX_CH maps that key to the section title (the same
        // text), XSSX_WSQK gives the field order, and XSSX_CH_WSQK gives each field's title.
        const QJsonObject detail{{QStringLiteral("XSSX"), QStringLiteral("WSQK")},
                                 {QStringLiteral("XSSX_CH"), QJsonObject{{QStringLiteral("WSQK"), text}}},
                                 {QStringLiteral("XSSX_WSQK"), QStringLiteral("SKSSQS;SKSSQZ;SJSE")},
                                 {QStringLiteral("XSSX_CH_WSQK"),
                                  QJsonObject{{QStringLiteral("SKSSQS"), QStringLiteral("所属期起")},
                                              {QStringLiteral("SKSSQZ"), QStringLiteral("所属期止")},
                                              {QStringLiteral("SJSE"), QStringLiteral("实缴税额")}}},
                                 {QStringLiteral("WSQK"), QJsonArray{row}}};
        const QJsonObject content{{QStringLiteral("MESSAGEINFO"),
                                   QJsonObject{{QStringLiteral("RTNCODE"), QStringLiteral("ZRR0000")},
                                               {QStringLiteral("RTNMSG"), QStringLiteral("成功")},
                                               {QStringLiteral("DTAILINFO"), detail}}}};
        // Replaces the business content of the grsdswsqk reply; this must succeed before the query
        // is sent.
        QVERIFY(BureauControl::setReplyBusinessContent(
            kFuncIdGrsdswsqk, QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact))));
        Criteria c;
        openCriteria(c, QStringLiteral("grwsqkmx"));
        queryAndWait(*c.screen, kFuncIdGrsdswsqk);
        QTRY_VERIFY(c.stage.top() != c.screen);
        auto *result = c.stage.top<GrgnMxQueryViewController>();
        // Waits for the window to be exposed so label sizes and visibility are real before they
        // are measured.
        QVERIFY(QTest::qWaitForWindowExposed(result->view()));

        // sections().value(0) yields a null pointer when there is no section, which the next check
        // catches.
        const platform::FormSectionPtr section = result->root()->sections().value(0);
        QVERIFY(section);
        QCOMPARE(section->title(), text);
        auto *value =
            result->rowForElement(section->elements().first().get())->findChild<QLabel *>(QStringLiteral("value"));
        QVERIFY(value && value->isVisible());
        // An empty difference means the label draws exactly the given characters, with no markup
        // interpretation.
        QString difference = plaintexts::differenceFromPlain(*value, text);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The row must be at least as tall as the label needs at its current width, so wrapped
        // text is not clipped.
        QVERIFY(value->heightForWidth(value->width()) <= value->height());

        // The section header label is found by object name and must show the same text as plain
        // characters.
        auto *header = result->view()->findChild<QLabel *>(QStringLiteral("sectionTitle"));
        QVERIFY(header && header->isVisible());
        difference = plaintexts::differenceFromPlain(*header, text);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void replyWithoutListsOfAnotherIdShowsAnEmptyScreen()
    {
        // Calls the renderer directly, with no screen or stage involved.
        const auto request = PmpRequestMessage::builder().setFuncId(QStringLiteral("other")).buildPartial();
        const auto response = PmpResponsesMessage::builder()
                                  .setBusinessContent(QStringLiteral("{\"MESSAGEINFO\":{\"RTNCODE\":\"00\",\"DTAILINFO\":{}}}"))
                                  .buildPartial();
        // An unknown funcId with an empty DTAILINFO still yields a root: no sections and the title
        // "个人服务".
        const auto result = GrgnResultRenderer::render(request.funcId(), BusinessReply::fromResponse(response).detail(), nullptr);
        QVERIFY(result.root);
        QCOMPARE(result.root->sections().size(), 0);
        QCOMPARE(result.root->title(), QStringLiteral("个人服务"));
        // The two summary ids without lists have nothing at position 0: the tip.
        QVERIFY(!GrgnResultRenderer::render(kFuncIdZrrSbfjfcx, BusinessReply::fromResponse(response).detail(), nullptr).root);
    }
};

PERSONAL_TEST_MAIN(TestPersonalQuery)
#include "tst_personal_query.moc"
