/*
 * Tests the school menu screen, the student information screen it opens, and the list screens
 * built from the school's list replies. Every slot starts from a fresh state and a new Stage
 * showing the menu; the login is installed straight into app() through holdLogin when a test needs
 * one. Each test drives the screen through its bar buttons or keys, or calls handleResponseMessage
 * directly with listReply. It then reads back what was sent from BureauControl, the opened pages
 * from m_stage->pages, the alerts, and the rows that rowsOf extracts. Log captures check that the
 * password, its digest and the dltxid never reach the log.
 */
#include "SchoolFixture.h"

#include "common/InFlight.h"
#include "common/LogCapture.h"
#include "platform/formkit/FormElements.h"
#include "screens/home/HomeRoutes.h"
#include "screens/school/NsrxxLoginViewController.h"
#include "screens/school/NsrxxMenuViewController.h"
#include "screens/school/NsrxxRegViewController.h"
#include "service/PmpMessages.h"
#include "base/Md5.h"

using namespace schooltest;

namespace {

// Plain password held by every installed login; the tests look for it, and for its digest, in both
// the sent values and the log.
const QString kPassword = QStringLiteral("Pa55word");

// Installs a login directly on app() and returns it. Passing a null QString for xyxh or dltxid
// simulates a login that lacks that value.
std::shared_ptr<NsrxxLoginInfo> holdLogin(const QString &xyxh = QStringLiteral("XY2015001"),
                                          const QString &dltxid = QStringLiteral("DLT7A1"))
{
    auto login = std::make_shared<NsrxxLoginInfo>();
    login->userId = QStringLiteral("370202199001011234");
    login->password = kPassword;
    login->accountType = QStringLiteral("201");
    login->xyxh = xyxh;
    login->dltxid = dltxid;
    app()->setNsrxxLoginInfo(login);
    return login;
}

// One displayed row as the tests compare it. QString equality treats null and empty alike, so
// {QString(), ...} matches an empty title as well.
struct Row {
    QString title;
    QString value;
    bool isButton = false;
    bool operator==(const Row &other) const
    {
        // Needed because QCOMPARE compares QList<Row> element by element.
        return title == other.title && value == other.value && isButton == other.isButton;
    }
};

// What a section shows, row by row: titles and values (badges give their badge text).
QList<Row> rowsOf(const platform::FormSection &section)
{
    // The label cast is tried before the badge cast, so an element that matches both reads as a
    // label. Any other element counts as a button with no value.
    QList<Row> rows;
    for (const platform::FormElementPtr &element : section.elements()) {
        if (auto label = std::dynamic_pointer_cast<platform::FormLabelElement>(element))
            rows.append({label->title(), label->value(), false});
        else if (auto badge = std::dynamic_pointer_cast<platform::FormBadgeElement>(element))
            rows.append({badge->title(), badge->badge(), false});
        else
            rows.append({element->title(), QString(), true});
    }
    return rows;
}

// Found by QTest through argument-dependent lookup.
char *toString(const Row &row)
{
    // Shows "(null)" for a null string so a failed comparison can tell null from empty. qstrdup
    // allocates with new[], which QTest frees after printing.
    const QString text = QStringLiteral("%1=%2%3").arg(row.title.isNull() ? QStringLiteral("(null)") : row.title,
                                                       row.value.isNull() ? QStringLiteral("(null)") : row.value,
                                                       row.isButton ? QStringLiteral(" [button]") : QString());
    return qstrdup(text.toUtf8().constData());
}

// A list reply for the school's list calls that no screen of the client sends.
PmpResponsesMessage listReply()
{
    // XSSX names the list MSGLIST0, and XSSX_MSGLIST0 gives the shown keys in order (KCMC, then
    // KSSJ). Only KCMC gets a label in XSSX_CH_MSGLIST0, so KSSJ, which the row also lacks, is the
    // unlabeled "time" row the data tables expect. KC_BM and KJ_BM are not shown but feed the
    // detail requests that the badges send.
    const QString content = QStringLiteral(
        R"({"MESSAGEINFO":{"RTNCODE":"NSRXX0000","RTNMSG":"","DTAILINFO":{"XSSX":"MSGLIST0",)"
        R"("XSSX_MSGLIST0":"KCMC;KSSJ","XSSX_CH_MSGLIST0":{"KCMC":"课程名称"},)"
        R"("MSGLIST0":[{"KC_BM":"KC01","KJ_BM":"KJ01","KCMC":"个税申报"}]}}})");
    // The outer return code is "00"; the school's own code NSRXX0000 sits inside the business
    // content.
    return PmpResponsesMessage::builder()
        .setReturnCode(QStringLiteral("00"))
        .setReturnMsg(QStringLiteral(""))
        .setBusinessContent(content)
        .buildPartial();
}

} // namespace

class TestSchoolMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<Stage> m_stage;
    // Kept alive across the test so identity checks against m_stage->top() stay valid until
    // cleanup.
    std::shared_ptr<NsrxxMenuViewController> m_menu;

    QPushButton *userButton() const
    {
        platform::BarButtonItem *item = m_menu->navigationItem()->rightBarButtonItem();
        // Null when the menu has no right bar item or its custom view is not a QPushButton.
        return item ? qobject_cast<QPushButton *>(item->customView()) : nullptr;
    }

    // Taps the user button and waits for the student information screen.
    platform::FormViewController *openStudentInformation()
    {
        QPushButton *button = userButton();
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        // A changed top, waited for up to 5000 ms, means the reply was handled and a screen was
        // pushed. On timeout the caller's QVERIFY fails on the returned null.
        if (!QTest::qWaitFor([this] { return m_stage->top() != m_menu.get(); }, 5000))
            return nullptr;
        // Null when the new top is not a form screen.
        return m_stage->top<platform::FormViewController>();
    }

private slots:
    // Every test talks to the controllable bureau service, so the run stops here when it is
    // unreachable.
    void initTestCase() { QVERIFY(BureauControl::available()); }

    void init()
    {
        // Clears recorded requests, reply variants and the login before the new Stage exists, so
        // nothing from the previous test leaks into this one.
        resetState();
        m_stage = std::make_unique<Stage>();
        m_menu = m_stage->show<NsrxxMenuViewController>(QStringLiteral("nsrxxmenuform"));
        QVERIFY(m_menu);
    }

    void cleanup()
    {
        // Alerts are closed before the menu and stage are released so none outlives the screens it
        // was raised over.
        dismissAlerts();
        m_menu.reset();
        m_stage.reset();
    }

    void menuHasItsHeaderAndBarButtons()
    {
        QCOMPARE(m_menu->titleLabel()->text(), QStringLiteral("纳税人学堂"));
        QVERIFY(userButton());
        QCOMPARE(userButton()->size(), QSize(24, 24));
        auto *back = qobject_cast<QPushButton *>(m_menu->navigationItem()->leftBarButtonItem()->customView());
        QVERIFY(back);
        QCOMPARE(back->text(), QStringLiteral("返回"));
    }

    void homeTileOpensTheMenu()
    {
        std::shared_ptr<platform::ViewController> menu = HomeRoutes::standard().schoolMenu();
        QVERIFY(dynamic_cast<NsrxxMenuViewController *>(menu.get()));
    }

    void userButtonWhileLoggedOutOnlyAlerts()
    {
        // Logged out: a notice only. There is no progress overlay and no push, so the menu stays
        // on top.
        QTest::mouseClick(userButton(), Qt::LeftButton);
        QTRY_VERIFY(frontAlert());
        QCOMPARE(frontAlert()->title(), QStringLiteral(""));
        QCOMPARE(frontAlert()->message(), QStringLiteral("您尚末登录，请先登录"));
        QVERIFY(!hasOverlay(*m_menu));
        QCOMPARE(m_stage->top(), static_cast<platform::ViewController *>(m_menu.get()));
    }

    void userButtonWhileLoggedInShowsTheStudent()
    {
        holdLogin();
        LogCapture log;
        platform::FormViewController *info = openStudentInformation();
        QVERIFY(info);

        // Exactly one login request goes out. The password travels only as its lower-case MD5, and
        // the last value is the fixed "01" for YHDLLX.
        const QList<BureauControl::ServiceRequest> sent = BureauControl::requests(kFuncIdNsrxxLogin);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(split(sent.first().params), (QStringList{QStringLiteral("grzjhm"), QStringLiteral("GRPASSWORD"),
                                                          QStringLiteral("grzjlx"), QStringLiteral("YHDLLX")}));
        QCOMPARE(split(sent.first().values),
                 (QStringList{QStringLiteral("370202199001011234"), md5Encrypt(kPassword).toLower(),
                              QStringLiteral("201"), QStringLiteral("01")}));

        QCOMPARE(info->root()->title(), QStringLiteral("学员基本信息"));
        QCOMPARE(info->root()->controllerName(), QStringLiteral("GrgnMxQueryViewController"));
        QCOMPARE(info->root()->sections().size(), 1);
        // An empty label (BZ), a key without label (YX) and an empty value (KONG) show no row;
        // a key the row lacks (DZ) still shows its label.
        const QList<Row> expected{{QStringLiteral("学员序号"), QStringLiteral("XY2015001")},
                                  {QStringLiteral("姓名"), QStringLiteral("林海岚")},
                                  {QStringLiteral("证件号码"), QStringLiteral("370202199001011234")},
                                  {QStringLiteral("手机号码"), QStringLiteral("13800000001")},
                                  {QStringLiteral("联系地址"), QString()},
                                  {QStringLiteral("注销登录"), QString(), true}};
        QCOMPARE(rowsOf(*info->root()->sections().first()), expected);

        // The log names the function but holds neither the password, its digest, nor the dltxid.
        const QString all = log.lines().join(QLatin1Char('\n'));
        QVERIFY(all.contains(QStringLiteral("function       nsrxx_login")));
        QVERIFY(!all.contains(kPassword));
        QVERIFY(!all.contains(md5Encrypt(kPassword)));
        QVERIFY(!all.contains(QStringLiteral("DLT7A1")));
    }

    void twoRowsGiveTwoSectionsEachWithItsLogout()
    {
        holdLogin();
        // The "tworows" variant returns two student rows, which become two untitled sections that
        // each end with their own logout button.
        QVERIFY(BureauControl::setReplyVariant(kFuncIdNsrxxLogin, QStringLiteral("tworows")));
        platform::FormViewController *info = openStudentInformation();
        QVERIFY(info);
        const QList<platform::FormSectionPtr> sections = info->root()->sections();
        QCOMPARE(sections.size(), 2);
        for (const platform::FormSectionPtr &section : sections) {
            QVERIFY(section->title().isEmpty());
            const QList<Row> rows = rowsOf(*section);
            QVERIFY(!rows.isEmpty());
            QCOMPARE(rows.last(), (Row{QStringLiteral("注销登录"), QString(), true}));
        }
        // Index 4 is the address row; in the second row the key carries a value.
        QCOMPARE(rowsOf(*sections.at(1)).at(4), (Row{QStringLiteral("联系地址"), QStringLiteral("岚桥市中山路1号")}));
    }

    void unusableStudentRepliesStillShowTheTitledScreen_data()
    {
        QTest::addColumn<QString>("content");
        // Unparsable text, a reply missing MESSAGEINFO, and a refused code without rows each still
        // give the titled screen with zero sections.
        QTest::newRow("not JSON") << QStringLiteral("<html>");
        QTest::newRow("no MESSAGEINFO") << QStringLiteral(R"({"RTNCODE":"NSRXX0000"})");
        QTest::newRow("refused, no rows") << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"NSRXX0101","RTNMSG":"x"}})");
    }

    void unusableStudentRepliesStillShowTheTitledScreen()
    {
        QFETCH(QString, content);
        holdLogin();
        QVERIFY(BureauControl::setReplyBusinessContent(kFuncIdNsrxxLogin, content));
        platform::FormViewController *info = openStudentInformation();
        QVERIFY(info);
        QCOMPARE(info->root()->title(), QStringLiteral("学员基本信息"));
        QVERIFY(info->root()->sections().isEmpty());
    }

    void logoutReturnsToTheMenuAndMyCoursesThenAlerts()
    {
        holdLogin();
        QVERIFY(BureauControl::setReplyVariant(kFuncIdNsrxxLogin, QStringLiteral("tworows")));
        platform::FormViewController *info = openStudentInformation();
        QVERIFY(info);
        // The second section's own button.
        const platform::FormElementPtr logout = info->root()->sections().at(1)->elements().last();
        QCOMPARE(logout->title(), QStringLiteral("注销登录"));
        QVERIFY(tapElement(*info, logout));
        // Logout clears the held login at once and pops back to the menu. After that, My courses
        // only shows the logged-out notice and opens no page.
        QVERIFY(!app()->nsrxxLoginInfo());
        QTRY_COMPARE(m_stage->top(), static_cast<platform::ViewController *>(m_menu.get()));

        QVERIFY(tapKey(*m_menu, QStringLiteral("wdkc")));
        QTRY_VERIFY(frontAlert());
        QCOMPARE(frontAlert()->message(), QStringLiteral("您尚末登录，请先登录"));
        QVERIFY(m_stage->pages->isEmpty());
    }

    void myCoursesPutsTheValuesInEncoded()
    {
        // Both values are percent-encoded into the query: space to %20, "/" to %2F, "+" to %2B,
        // "&" to %26. For example, "XY 2015/001" becomes XY%202015%2F001.
        holdLogin(QStringLiteral("XY 2015/001"), QStringLiteral("DL+7&A"));
        QVERIFY(tapKey(*m_menu, QStringLiteral("wdkc")));
        QCOMPARE(m_stage->pages->size(), 1);
        QCOMPARE(m_stage->pages->first().title, QStringLiteral("我的课程"));
        QCOMPARE(m_stage->pages->first().address,
                 kServerBaseUrl + QStringLiteral("/nsrxx/wdkc/menu.html?xyxh=XY%202015%2F001&dltxid=DL%2B7%26A"));
    }

    void myCoursesNeedsBothValuesOfTheLogin_data()
    {
        QTest::addColumn<QString>("xyxh");
        QTest::addColumn<QString>("dltxid");
        // A login missing either value is treated like no login: notice, no page.
        QTest::newRow("no xyxh") << QString() << QStringLiteral("DLT7A1");
        QTest::newRow("no dltxid") << QStringLiteral("XY2015001") << QString();
    }

    void myCoursesNeedsBothValuesOfTheLogin()
    {
        QFETCH(QString, xyxh);
        QFETCH(QString, dltxid);
        holdLogin(xyxh, dltxid);
        QVERIFY(tapKey(*m_menu, QStringLiteral("wdkc")));
        QTRY_VERIFY(frontAlert());
        QCOMPARE(frontAlert()->message(), QStringLiteral("您尚末登录，请先登录"));
        QVERIFY(m_stage->pages->isEmpty());
    }

    void pagesOpenUnderTheServerBase_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        // These pages need no login; each key opens its fixed path under kServerBaseUrl, titled as
        // listed.
        QTest::newRow("introduction") << QStringLiteral("xxjs") << QStringLiteral("学堂介绍") << QStringLiteral("/nsrxx/info.html");
        QTest::newRow("course notices") << QStringLiteral("kcgg") << QStringLiteral("课程公告") << QStringLiteral("/nsrxx/kcgg.html");
        QTest::newRow("courseware") << QStringLiteral("pxkj") << QStringLiteral("培训课件") << QStringLiteral("/nsrxx/pxkj.html");
    }

    void pagesOpenUnderTheServerBase()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, path);
        QVERIFY(tapKey(*m_menu, key));
        QCOMPARE(m_stage->pages->size(), 1);
        QCOMPARE(m_stage->pages->first().title, title);
        QCOMPARE(m_stage->pages->first().address, kServerBaseUrl + path);
    }

    void trainingVideosOnlyAlert()
    {
        // The training-videos key only raises a one-button notice. It opens no page and shows no
        // overlay.
        QVERIFY(tapKey(*m_menu, QStringLiteral("pxsp")));
        QTRY_VERIFY(frontAlert());
        QCOMPARE(frontAlert()->title(), QStringLiteral(""));
        QCOMPARE(frontAlert()->message(), QStringLiteral("功能正在开发中，敬请期待！"));
        QCOMPARE(frontAlert()->buttonTitles(), QStringList{QStringLiteral("确定")});
        QVERIFY(m_stage->pages->isEmpty());
        QCOMPARE(m_stage->top(), static_cast<platform::ViewController *>(m_menu.get()));
        QVERIFY(!hasOverlay(*m_menu));
    }

    void loginAndRegistrationOpenTheirForms()
    {
        QVERIFY(tapKey(*m_menu, QStringLiteral("xydl")));
        QTRY_VERIFY(m_stage->top<NsrxxLoginViewController>());
        QCOMPARE(m_stage->top<NsrxxLoginViewController>()->titleLabel()->text(), QStringLiteral("学员登录"));
        // Popped without animation so the menu is on top again before the second tap.
        m_stage->navigation->popViewControllerAnimated(false);

        QVERIFY(tapKey(*m_menu, QStringLiteral("xyzc")));
        QTRY_VERIFY(m_stage->top<NsrxxRegViewController>());
        QCOMPARE(m_stage->top<NsrxxRegViewController>()->titleLabel()->text(), QStringLiteral("学员注册"));
    }

    void listRepliesGetTheirTitlesAndRowElements_data()
    {
        QTest::addColumn<QString>("funcId");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<Row>>("rows");
        const Row name{QStringLiteral("课程名称"), QStringLiteral("个税申报")};
        const Row time{QString(), QString()};   // no label, no value: every key still shows
        // The list ids put a badge row first; the course detail puts its enrol badge last; the
        // enrolment result has no badge. An unknown id still lists the rows, but with an empty
        // title.
        QTest::newRow("course list") << QStringLiteral("nsrxxkcxxlist") << QStringLiteral("课程公告")
                                     << QList<Row>{{QStringLiteral(""), QStringLiteral("点击查看明细")}, name, time};
        QTest::newRow("courseware list") << QStringLiteral("nsrxxkjxxlist") << QStringLiteral("课件信息")
                                         << QList<Row>{{QStringLiteral(""), QStringLiteral("点击查看明细")}, name, time};
        QTest::newRow("my courses") << QStringLiteral("nsrxx_bmyykc") << QStringLiteral("我的课程")
                                    << QList<Row>{{QStringLiteral(""), QStringLiteral("点击查看详情")}, name, time};
        QTest::newRow("course detail") << QStringLiteral("nsrxxkcxxmx") << QStringLiteral("课程公告")
                                       << QList<Row>{name, time, {QStringLiteral(""), QStringLiteral("我要报名")}};
        QTest::newRow("enrolment") << QStringLiteral("nsrxx_xybm") << QStringLiteral("课程报名结果")
                                   << QList<Row>{name, time};
        QTest::newRow("unknown id") << QStringLiteral("nsrxx_other") << QString() << QList<Row>{name, time};
    }

    void listRepliesGetTheirTitlesAndRowElements()
    {
        QFETCH(QString, funcId);
        QFETCH(QString, title);
        QFETCH(QList<Row>, rows);
        // The request carries only the function id, which is all the menu uses to pick the title
        // and the badge.
        const PmpRequestMessage request = PmpRequestMessage::builder().setFuncId(funcId).buildPartial();
        m_menu->handleResponseMessage(request, listReply());
        auto *result = m_stage->top<platform::FormViewController>();
        QVERIFY(result && result != m_menu.get());
        QCOMPARE(result->root()->title(), title);
        QCOMPARE(result->root()->sections().size(), 1);
        QCOMPARE(rowsOf(*result->root()->sections().first()), rows);
    }

    void rowBadgesSendTheirDetailRequests_data()
    {
        QTest::addColumn<QString>("listId");
        QTest::addColumn<QString>("badgeText");
        QTest::addColumn<QString>("detailId");
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("values");
        // The course badge sends lower-case kc_bm and the courseware badge sends upper-case KJ_BM,
        // each with the row's code. Enrolment also sends xyxh and dltxid from the held login, and
        // "null" for nsrid.
        QTest::newRow("course") << QStringLiteral("nsrxxkcxxlist") << QStringLiteral("点击查看明细")
                                << QStringLiteral("nsrxxkcxxmx") << QStringLiteral("kc_bm") << QStringLiteral("KC01");
        QTest::newRow("courseware") << QStringLiteral("nsrxxkjxxlist") << QStringLiteral("点击查看明细")
                                    << QStringLiteral("nsrxxkjxxmx") << QStringLiteral("KJ_BM") << QStringLiteral("KJ01");
        QTest::newRow("enrol") << QStringLiteral("nsrxxkcxxmx") << QStringLiteral("我要报名")
                               << QStringLiteral("nsrxx_xybm") << QStringLiteral("kc_bm;xyxh;nsrid;dltxid")
                               << QStringLiteral("KC01;XY2015001;null;DLT7A1");
    }

    void rowBadgesSendTheirDetailRequests()
    {
        QFETCH(QString, listId);
        QFETCH(QString, badgeText);
        QFETCH(QString, detailId);
        QFETCH(QString, params);
        QFETCH(QString, values);
        // The login is needed only by the enrol row, which reads xyxh and dltxid from it.
        holdLogin();
        m_menu->handleResponseMessage(PmpRequestMessage::builder().setFuncId(listId).buildPartial(), listReply());
        auto *result = m_stage->top<platform::FormViewController>();
        QVERIFY(result && result != m_menu.get());
        platform::FormElementPtr badge;
        for (const platform::FormElementPtr &element : result->root()->sections().first()->elements()) {
            auto asBadge = std::dynamic_pointer_cast<platform::FormBadgeElement>(element);
            // Keeps the last badge whose text matches; a null badge makes tapElement fail.
            if (asBadge && asBadge->badge() == badgeText)
                badge = element;
        }
        QVERIFY(tapElement(*result, badge));
        QTRY_COMPARE(BureauControl::requests(detailId).size(), 1);
        QCOMPARE(BureauControl::requests(detailId).first().params, params);
        QCOMPARE(BureauControl::requests(detailId).first().values, values);
        // Waits until the reply has been handled so no request is still in flight when the next
        // test resets state.
        QTRY_VERIFY(inflight::requests().isEmpty());
    }

    void enrolmentWithoutLoginOnlyAlerts()
    {
        // Without a login, the enrol badge (the last element of the detail screen) raises the
        // notice and sends nothing, with no overlay.
        m_menu->handleResponseMessage(PmpRequestMessage::builder().setFuncId(QStringLiteral("nsrxxkcxxmx")).buildPartial(),
                                      listReply());
        auto *result = m_stage->top<platform::FormViewController>();
        QVERIFY(result && result != m_menu.get());
        QVERIFY(tapElement(*result, result->root()->sections().first()->elements().last()));
        QTRY_VERIFY(frontAlert());
        QCOMPARE(frontAlert()->message(), QStringLiteral("您尚末登录，请先登录"));
        QVERIFY(!hasOverlay(*m_menu));
    }
};

SCHOOL_TEST_MAIN(TestSchoolMenu)
#include "tst_school_menu.moc"
