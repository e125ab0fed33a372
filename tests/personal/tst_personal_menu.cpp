#include "PersonalFixture.h"

#include "common/LogCapture.h"
#include "platform/formkit/FormElements.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationItem.h"
#include "screens/personal/GrgnJbxxViewController.h"
#include "screens/personal/GrgnLoginViewController.h"
#include "screens/personal/GrgnMenuViewController.h"
#include "platform/ui/ViewTags.h"
#include "screens/home/HomeViewController.h"
#include "screens/web/TAVOTaxWebViewViewController.h"

#include <QLineEdit>

using namespace personaltest;

namespace {

// `dltxid` holds "+" and "/" to exercise percent-encoding. `nameArray` has two labels but
// `valueArray` only one value, so the second information row shows an empty value.
std::shared_ptr<LoginInfo> sampleLogin()
{
    auto info = std::make_shared<LoginInfo>();
    info->dltxid = QStringLiteral("DL+1/2");
    info->grsbh = QStringLiteral("370202198801011234");
    info->sfzh = QStringLiteral("37020219880101123X");
    info->xm = QStringLiteral("张晓岚");
    info->nameArray = QStringList{QStringLiteral("姓名"), QStringLiteral("性别")};
    info->valueArray = QStringList{QStringLiteral("张晓岚")};
    return info;
}

// The menu's right bar button, the one that opens the basic-information screen. Returns null when
// there is none.
QPushButton *userButton(platform::ViewController &menu)
{
    platform::BarButtonItem *item = menu.navigationItem()->rightBarButtonItem();
    return item ? qobject_cast<QPushButton *>(item->customView()) : nullptr;
}

// Title and value of every label element of the root, section by section.
QList<QStringList> labelRows(const platform::FormRoot &root)
{
    // Each label element is written as "title=value", and any other element as its title in
    // brackets, so the logout button shows as "[...]".
    QList<QStringList> rows;
    for (const platform::FormSectionPtr &section : root.sections()) {
        QStringList texts;
        for (const platform::FormElementPtr &element : section->elements()) {
            if (auto *label = dynamic_cast<platform::FormLabelElement *>(element.get()))
                texts << label->title() + QLatin1Char('=') + label->value();
            else
                texts << QStringLiteral("[%1]").arg(element->title());
        }
        rows << texts;
    }
    return rows;
}

} // namespace

class TestPersonalMenu : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetState(); }

    void headerReadsPersonalServicesWhateverTheTitle()
    {
        app()->setLoginInfo(sampleLogin());
        Stage stage;
        platform::FormRootPtr root = platform::FormDefinition::rootWithName(QStringLiteral("grmenuform"));
        // The root's title is changed before showing, yet the header must keep its fixed text.
        root->setTitle(QStringLiteral("别的标题"));
        // Capturing starts before `show`, so a line logged while the view loads is caught.
        LogCapture log;
        auto menu = stage.show<GrgnMenuViewController>(root);
        QVERIFY(menu);
        QCOMPARE(menu->titleLabel()->text(), QStringLiteral("个人服务"));
        QVERIFY(log.contains(QStringLiteral("VIEW WILL DIDLOAD")));
        QVERIFY(userButton(*menu));
    }

    // Each menu key maps to one page title and one path under the server base address.
    void personalPagesCarryTheLogin_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        QTest::newRow("grsbmx") << QStringLiteral("grsbmx") << QStringLiteral("个人申报明细查询") << QStringLiteral("/grfw/gsmx/query.html");
        QTest::newRow("grwsqk") << QStringLiteral("grwsqk") << QStringLiteral("个人完税情况查询") << QStringLiteral("/grfw/wsqk/query.html");
        QTest::newRow("zmkjqk") << QStringLiteral("zmkjqk") << QStringLiteral("个税证明开具查询") << QStringLiteral("/grfw/zmkj/list.html");
        QTest::newRow("grcbxx") << QStringLiteral("grcbxx") << QStringLiteral("个人参保信息查询") << QStringLiteral("/grfw/grcbxx/list.html");
        QTest::newRow("sbjfxx") << QStringLiteral("sbjfxx") << QStringLiteral("社保缴费信息查询") << QStringLiteral("/grfw/sbkfxxcx/query.html");
        QTest::newRow("yktxx") << QStringLiteral("yktxx") << QStringLiteral("一卡通信息查询") << QStringLiteral("/grfw/ykt/list.html");
        QTest::newRow("sbzmdy") << QStringLiteral("sbzmdy") << QStringLiteral("社保证明打印查询") << QStringLiteral("/grfw/zmkj/list/sb.html");
    }
    void personalPagesCarryTheLogin()
    {
        QFETCH(QString, key);
        QFETCH(QString, title);
        QFETCH(QString, path);
        app()->setLoginInfo(sampleLogin());
        Stage stage;
        auto menu = stage.show<GrgnMenuViewController>(QStringLiteral("grmenuform"));
        QVERIFY(tapKey(*menu, key));
        // Exactly one page opens. For example, "DL+1/2" goes out as "DL%2B1%2F2" in its query.
        QCOMPARE(stage.pages->size(), 1);
        QCOMPARE(stage.pages->first().title, title);
        // Every value is percent-encoded, as the UTF-8 bytes of its characters.
        QCOMPARE(stage.pages->first().address,
                 kServerBaseUrl + path
                     + QStringLiteral("?dltxid=DL%2B1%2F2&grsbh=370202198801011234&zjhm=37020219880101123X"
                                      "&xm=%E5%BC%A0%E6%99%93%E5%B2%9A"));
        // Opening a page sends no service request of its own.
        QCOMPARE(BureauControl::requests().size(), 0);
    }

    void personalPageReachesTheBureauWithTheLogin()
    {
        app()->setLoginInfo(sampleLogin());
        Stage stage;
        WebPage::setOpener(nullptr);   // the real web page screen
        auto menu = stage.show<GrgnMenuViewController>(QStringLiteral("grmenuform"));
        LogCapture log;
        QVERIFY(tapKey(*menu, QStringLiteral("grsbmx")));
        auto *web = stage.top<TAVOTaxWebViewViewController>();
        QVERIFY(web);
        // The web screen keeps the navigation bar visible.
        QVERIFY(!stage.navigation->isNavigationBarHidden());
        const auto hitQuery = [] {
            for (const BureauControl::Hit &hit : BureauControl::hits()) {
                if (hit.path == QLatin1String("/grfw/gsmx/query.html"))
                    return hit.query;
            }
            return QString();
        };
        // Waits up to 15 seconds, since a real page load can take longer than QTRY's default wait.
        QTRY_VERIFY_WITH_TIMEOUT(!hitQuery().isNull(), 15000);
        // The page reads back each value as the login gave it.
        const QList<std::pair<QString, QString>> expected{
            {QStringLiteral("dltxid"), QStringLiteral("DL+1/2")},
            {QStringLiteral("grsbh"), QStringLiteral("370202198801011234")},
            {QStringLiteral("zjhm"), QStringLiteral("37020219880101123X")},
            {QStringLiteral("xm"), QStringLiteral("张晓岚")}};
        // Decoding fully turns "%2B" back into "+", so each value must equal the record's field.
        // The order of the pairs is checked too.
        QCOMPARE(QUrlQuery(hitQuery()).queryItems(QUrl::FullyDecoded), expected);
        // The login identifier travels in the address but never reaches the log.
        QVERIFY(log.contains(QStringLiteral("loadRequestUrl")));
        QVERIFY(!log.contains(QStringLiteral("DL+1/2")));
        QVERIFY(!log.contains(QStringLiteral("DL%2B1%2F2")));
    }

    // Only `grsbh` is set. Each other parameter still appears, with an empty value.
    void missingLoginValuesGoOutEmpty()
    {
        auto info = std::make_shared<LoginInfo>();
        info->grsbh = QStringLiteral("G1");
        app()->setLoginInfo(info);
        Stage stage;
        auto menu = stage.show<GrgnMenuViewController>(QStringLiteral("grmenuform"));
        QVERIFY(tapKey(*menu, QStringLiteral("grcbxx")));
        QCOMPARE(stage.pages->first().address,
                 kServerBaseUrl + QStringLiteral("/grfw/grcbxx/list.html?dltxid=&grsbh=G1&zjhm=&xm="));
    }

    // The "yhwtdt" key opens no page and leaves the menu on top.
    void bankAgreementEntryDoesNothing()
    {
        app()->setLoginInfo(sampleLogin());
        Stage stage;
        auto menu = stage.show<GrgnMenuViewController>(QStringLiteral("grmenuform"));
        QVERIFY(tapKey(*menu, QStringLiteral("yhwtdt")));
        QCOMPARE(stage.pages->size(), 0);
        QCOMPARE(stage.top(), menu.get());
    }

    void informationIsBuiltOnceAndShowsShorterValues()
    {
        auto info = sampleLogin();
        app()->setLoginInfo(info);
        Stage stage;
        auto menu = stage.show<GrgnMenuViewController>(QStringLiteral("grmenuform"));
        QTest::mousePress(userButton(*menu), Qt::LeftButton);
        auto *jbxx = stage.top<GrgnJbxxViewController>();
        QVERIFY(jbxx);
        QCOMPARE(jbxx->titleLabel()->text(), QStringLiteral("个人基本信息"));
        QCOMPARE(jbxx->root()->controllerName(), QStringLiteral("GrgnJbxxViewController"));
        QCOMPARE(jbxx->root()->sections().first()->title(), QStringLiteral("个人基本信息"));
        // "性别=" has an empty value because `valueArray` holds a single value. Logout sits alone in
        // the second section.
        const QList<QStringList> expected{{QStringLiteral("姓名=张晓岚"), QStringLiteral("性别=")},
                                          {QStringLiteral("[退出登录]")}};
        QCOMPARE(labelRows(*jbxx->root()), expected);

        // Back to the menu; the record changes, the rows do not.
        QTest::mouseClick(backButton(*jbxx), Qt::LeftButton);
        QCOMPARE(stage.top(), menu.get());
        // The record is changed after the first build.
        info->nameArray = QStringList{QStringLiteral("新")};
        info->valueArray = QStringList{QStringLiteral("值")};
        QTest::mousePress(userButton(*menu), Qt::LeftButton);
        auto *again = stage.top<GrgnJbxxViewController>();
        QVERIFY(again);
        // The screen shows the same root object that the menu keeps, reused rather than rebuilt,
        // which is why the old rows remain.
        QCOMPARE(again->root(), menu->userInfoRoot());
        QCOMPARE(labelRows(*again->root()), expected);
    }

    // With no names there are no label rows, but the second section still offers logout.
    void emptyInformationStillOffersLogout()
    {
        auto info = sampleLogin();
        info->nameArray = QStringList();
        app()->setLoginInfo(info);
        Stage stage;
        auto menu = stage.show<GrgnMenuViewController>(QStringLiteral("grmenuform"));
        QTest::mousePress(userButton(*menu), Qt::LeftButton);
        auto *jbxx = stage.top<GrgnJbxxViewController>();
        QVERIFY(jbxx);
        const QList<QStringList> expected{{}, {QStringLiteral("[退出登录]")}};
        QCOMPARE(labelRows(*jbxx->root()), expected);
    }

    void logoutClearsTheLoginAndTheTileOpensTheLoginForm()
    {
        // An id is remembered under the login screen's key, so the login form shown after logout
        // has a mask to display.
        platform::UserDefaults::standard().setObject(QStringLiteral("370202198801011234"), QStringLiteral("GR_USER_ID"));
        app()->setLoginInfo(sampleLogin());
        // The real home screen at the root, so its personal-services tile is the one tapped.
        HomeRoutes routes = HomeRoutes::standard();
        routes.loadConfiguration = [](const QString &) {};
        routes.fetchText = [](const QUrl &, QString *) { return QString(); };
        platform::Window window(QRect(0, 0, 320, 568));
        auto home = std::make_shared<HomeViewController>(routes);
        auto nav = std::make_shared<platform::NavigationController>(home);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        // Clicks the two tagged views in turn, each at its centre. A missing view fails the check.
        const auto tapTile = [&home] {
            for (int tag : {303, 426}) {
                QWidget *w = platform::viewWithTag(home->view(), tag);
                QVERIFY(w);
                QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
            }
        };

        tapTile();
        // While a record is held, the tile opens the menu directly.
        auto *menu = dynamic_cast<GrgnMenuViewController *>(nav->topViewController());
        QVERIFY(menu);
        QTest::mousePress(userButton(*menu), Qt::LeftButton);
        auto *jbxx = dynamic_cast<GrgnJbxxViewController *>(nav->topViewController());
        QVERIFY(jbxx);
        QVERIFY(tapKey(*jbxx, QStringLiteral("logoutButton")));
        // Logout clears the delegate's record and returns the navigation to the home screen alone.
        QVERIFY(!app()->loginInfo());
        QCOMPARE(nav->viewControllers().size(), 1);

        // With no record, the same tile opens the login form. Its 18-character remembered id shows
        // as "3702", ten asterisks and "1234".
        tapTile();
        auto *login = dynamic_cast<GrgnLoginViewController *>(nav->topViewController());
        QVERIFY(login);
        QCOMPARE(login->view()->findChild<QLineEdit *>(QStringLiteral("userId"))->text(),
                 QStringLiteral("3702**********1234"));
    }

    void backButtonLeavesTheMenu()
    {
        app()->setLoginInfo(sampleLogin());
        Stage stage;
        auto menu = stage.show<GrgnMenuViewController>(QStringLiteral("grmenuform"));
        auto *back = backButton(*menu);
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        // The menu's back button returns to the stage's home in a single click.
        QCOMPARE(stage.top(), stage.home.get());
    }
};

PERSONAL_TEST_MAIN(TestPersonalMenu)
#include "tst_personal_menu.moc"
