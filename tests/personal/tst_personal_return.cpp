// The personal login reached from a web page link and from the home tile, against the
// stand-in: logging in shows the menu; leaving the menu brings the login back, which pops
// itself as it appears because a login is held. What is drawn afterwards is the screen the
// user came from, and nothing of the login or the menu.
#include "PersonalFixture.h"

#include "common/PageScript.h"
#include "common/ShownScreens.h"
#include "home/HomeFixture.h"
#include "platform/ui/UserDefaults.h"
#include "platform/web/WebView.h"
#include "screens/personal/GrgnLoginViewController.h"
#include "screens/personal/GrgnMenuViewController.h"
#include "screens/web/TAVOTaxWebViewViewController.h"

#include <QLineEdit>

using namespace personaltest;
using pagescript::evaluate;
using shownscreens::drawnAt;
using shownscreens::shownAmong;
using Appearance = platform::ViewController::Appearance;

namespace {

// Whether the page at the path has loaded, its overlay gone.
bool pageLoaded(TAVOTaxWebViewViewController *page, const QString &path)
{
    return !page->webView()->isLoading() && !(page->hud() && page->hud()->isShown())
        && evaluate(page->webView(), QStringLiteral("location.pathname + '|' + document.readyState")).toString()
        == path + QStringLiteral("|complete");
}

// Follows the page's own link to the personal login, or one put into the page where it has none.
const QString kFollowLoginLink = QStringLiteral(
    "(function(){var a=document.querySelector('a[href=\"http://app//grfw:login\"]');"
    "if(!a){a=document.createElement('a');a.href='http://app//grfw:login';a.textContent='个人服务';"
    "document.body.appendChild(a);}a.click();})()");

// The content area's centre in the window, below the bar.
const QPoint kContentCentre(160, 300);

} // namespace

class TestPersonalReturn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(BureauControl::available()); }

    void init()
    {
        resetState();
        platform::UserDefaults::standard().setBool(true, QStringLiteral("firstLaunch"));
    }

    void fromAWebPageBackToThePage_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("tile");
        QTest::addColumn<QString>("path");
        QTest::newRow("地税动态") << 0 << 406 << QStringLiteral("/news/list.html");
        QTest::newRow("社保证明") << 2 << 424 << QStringLiteral("/sbcy/list.html");
    }
    void fromAWebPageBackToThePage()
    {
        QFETCH(int, tab);
        QFETCH(int, tile);
        QFETCH(QString, path);
        HomeFixture f;
        f.tapTag(301 + tab);
        f.tapTag(tile);
        auto *page = dynamic_cast<TAVOTaxWebViewViewController *>(f.top());
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(pageLoaded(page, path), 15000);
        evaluate(page->webView(), kFollowLoginLink);
        QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<GrgnLoginViewController *>(f.top()), 5000);
        auto *login = static_cast<GrgnLoginViewController *>(f.top());

        GrgnMenuViewController *menu = logIn(f, *login);
        QVERIFY(menu);
        std::weak_ptr<platform::ViewController> weakMenu = f.nav->viewControllers().last();
        QCOMPARE(shownAmong({f.home.get(), page, login, menu}), QList<platform::ViewController *>{menu});

        QTest::mouseClick(backButton(*menu), Qt::LeftButton);
        QCOMPARE(f.top(), page);
        QCOMPARE(shownAmong({f.home.get(), page, login, menu}), QList<platform::ViewController *>{page});
        QVERIFY(drawnAt(f.window.get(), kContentCentre, page));
        QVERIFY(!f.barHidden());
        QCOMPARE(page->appearance(), Appearance::Appeared);
        QCOMPARE(login->appearance(), Appearance::Disappeared);
        QCOMPARE(f.nav->viewControllers().size(), 2);

        // Still so once the menu is gone; the login stays with the page that made it, unseen.
        QTRY_VERIFY(weakMenu.expired());
        QCOMPARE(shownAmong({f.home.get(), page, login}), QList<platform::ViewController *>{page});
        QVERIFY(drawnAt(f.window.get(), kContentCentre, page));
    }

    void fromTheHomeTileBackHome()
    {
        HomeFixture f;
        f.tapTag(303);
        f.tapTag(426);
        std::weak_ptr<platform::ViewController> weakLogin = f.nav->viewControllers().last();
        auto *login = dynamic_cast<GrgnLoginViewController *>(f.top());
        QVERIFY(login);

        GrgnMenuViewController *menu = logIn(f, *login);
        QVERIFY(menu);
        std::weak_ptr<platform::ViewController> weakMenu = f.nav->viewControllers().last();

        QTest::mouseClick(backButton(*menu), Qt::LeftButton);
        QCOMPARE(f.top(), f.home.get());
        QCOMPARE(shownAmong({f.home.get(), login, menu}), QList<platform::ViewController *>{f.home.get()});
        QVERIFY(drawnAt(f.window.get(), QPoint(160, 200), f.home.get()));
        QVERIFY(f.barHidden());
        QCOMPARE(f.home->appearance(), Appearance::Appeared);
        QCOMPARE(login->appearance(), Appearance::Disappeared);
        QCOMPARE(menu->appearance(), Appearance::Disappeared);
        QTRY_VERIFY(weakLogin.expired() && weakMenu.expired());

        // The tile opens the menu straight away while the login is held.
        f.tapTag(426);
        QVERIFY(dynamic_cast<GrgnMenuViewController *>(f.top()));
        QCOMPARE(shownAmong({f.home.get(), f.top()}), QList<platform::ViewController *>{f.top()});
    }

private:
    // Types an id and a password into the login and waits for the menu the stand-in's answer brings.
    static GrgnMenuViewController *logIn(HomeFixture &f, GrgnLoginViewController &login)
    {
        QTest::keyClicks(login.view()->findChild<QLineEdit *>(QStringLiteral("userId")),
                         QStringLiteral("370202198801011234"));
        QTest::keyClicks(login.view()->findChild<QLineEdit *>(QStringLiteral("login")), QStringLiteral("pw"));
        if (!tapKey(login, QStringLiteral("loginButton")))
            return nullptr;
        if (!QTest::qWaitFor([&f] { return dynamic_cast<GrgnMenuViewController *>(f.top()) != nullptr; }, 5000))
            return nullptr;
        return static_cast<GrgnMenuViewController *>(f.top());
    }
};

PERSONAL_TEST_MAIN(TestPersonalReturn)
#include "tst_personal_return.moc"
