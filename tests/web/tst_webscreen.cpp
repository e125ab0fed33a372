#include "app/TAVOAppDelegate.h"
#include "common/BureauControl.h"
#include "common/LogCapture.h"
#include "common/PageScript.h"
#include "common/PlatformTestMain.h"
#include "model/JsonConfigObject.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserDefaults.h"
#include "platform/ui/Window.h"
#include "platform/mapkit/MapView.h"
#include "screens/offices/BsdtViewController.h"
#include "screens/web/TAVOTaxWebViewViewController.h"
#include "screens/web/WebPageOpener.h"

#include <QFile>
#include <QPushButton>
#include <QtTest>

using pagescript::evaluate;

namespace {
QString pageAddress(const QString &path)
{
    return BureauControl::httpsOrigin().toString() + path;
}

QString pageText(platform::WebView *view, const QString &id)
{
    return evaluate(view, QStringLiteral("(function(){var e=document.getElementById('%1');return e?e.textContent:null;})()")
                              .arg(id))
        .toString();
}

bool overlayShown(TAVOTaxWebViewViewController *screen)
{
    return screen->hud() && screen->hud()->isShown();
}

QList<platform::AlertView *> alerts()
{
    return platform::AlertView::visibleAlerts();
}

void dismissAlerts()
{
    for (platform::AlertView *alert : alerts())
        alert->tapButton(0);
}
} // namespace

class TestWebScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(BureauControl::available());
        QFile feed(qEnvironmentVariable("LQ_SOURCE_DIR")
                   + QStringLiteral("/tools/bureau/fixtures/feeds/static/mobileSoft/app/config/taxlocation.json"));
        QVERIFY(feed.open(QIODevice::ReadOnly));
        gJsonConfig().taxLoc = QString::fromUtf8(feed.readAll());

        m_window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        m_root = std::make_shared<platform::ViewController>();
        m_nav = std::make_shared<platform::NavigationController>(m_root);
        m_window->setRootViewController(m_nav);
        m_window->makeKeyAndVisible();
    }

    void init()
    {
        QVERIFY(BureauControl::reset());
        m_opened.clear();
        platform::UrlOpener::setHandler([this](const QUrl &url) {
            m_opened << url.toString(QUrl::FullyEncoded);
            return true;
        });
        m_delegate.setLoginInfo(nullptr);
        m_delegate.setNsrxxLoginInfo(nullptr);
    }

    void cleanup()
    {
        dismissAlerts();
        m_nav->popToRootViewControllerAnimated(false);
        platform::UrlOpener::setHandler({});
    }

    void opensThePageWithTheClientsUserAgent()
    {
        LogCapture log;
        auto screen = openBridgePage();
        QVERIFY(screen);
        QCOMPARE(m_nav->topViewController(), screen.get());
        QVERIFY(!m_nav->isNavigationBarHidden());
        QCOMPARE(screen->titleLabel()->text(), QStringLiteral("桥接测试"));
        QVERIFY(log.contains(QStringLiteral("web view loadRequestUrl ") + pageAddress(QStringLiteral("/test/bridge.html"))));

        const QString agent = platform::WebView::defaultUserAgent()
            + QStringLiteral(" (Vorlink/QRVTAXMOBILE/%1)").arg(platform::Bundle::version());
        QCOMPARE(platform::UserDefaults::standard().registeredDefaults().value(QStringLiteral("UserAgent")).toString(), agent);
        QCOMPARE(pageText(screen->webView(), QStringLiteral("ua")), agent);

        // Another screen registers it again, with the suffix once.
        auto second = openBridgePage();
        QCOMPARE(pageText(second->webView(), QStringLiteral("ua")), agent);
    }

    void loggedAddressesHideLoginIdentifiers()
    {
        LogCapture log;
        auto screen = openWebPage(m_nav.get(), QStringLiteral("我的课程"),
                                  pageAddress(QStringLiteral("/nsrxx/wdkc/menu.html?xyxh=XY1&dltxid=SECRET42")));
        QTRY_VERIFY(!screen->webView()->isLoading() && pageText(screen->webView(), QStringLiteral("q-xyxh")) == QStringLiteral("XY1"));
        QVERIFY(log.contains(QStringLiteral("dltxid=***")));
        QVERIFY(!log.contains(QStringLiteral("SECRET42")));
    }

    // The first visit loads the map with the office; later ones, from the same page or
    // another, clear it and show only the new office.
    void officeLinksShowExactlyThatOfficeOnTheMap()
    {
        QVERIFY(!m_delegate.bsdt());
        auto screen = bridgeScreen();
        click(screen.get(), QStringLiteral("office-21"));
        QTRY_VERIFY(m_delegate.bsdt());
        BsdtViewController *map = m_delegate.bsdt().get();
        QTRY_COMPARE(m_nav->topViewController(), map);
        QCOMPARE(markerTitles(map), QStringList{QStringLiteral("东湖区地税局第一税务所")});
        QVERIFY(panelShows(map, QStringLiteral("地址:岚桥市东湖区广益路36号")));
        QVERIFY(panelShows(map, QStringLiteral("联系电话:0510-83200101")));

        m_nav->popViewControllerAnimated(false);
        QTRY_COMPARE(m_nav->topViewController(), screen.get());
        click(screen.get(), QStringLiteral("office-5"));
        QTRY_COMPARE(m_nav->topViewController(), map);
        QCOMPARE(markerTitles(map), QStringList{QStringLiteral("市民中心办税服务厅")});
        QVERIFY(!panelShows(map, QStringLiteral("地址:岚桥市东湖区广益路36号")));

        m_nav->popToRootViewControllerAnimated(false);
        auto other = openBridgePage();
        click(other.get(), QStringLiteral("office-21"));
        QTRY_COMPARE(m_nav->topViewController(), map);
        QCOMPARE(m_delegate.bsdt().get(), map);
        QCOMPARE(markerTitles(map), QStringList{QStringLiteral("东湖区地税局第一税务所")});
    }

    void unknownOfficeShowsAnAlertInsteadOfAnEmptyMap()
    {
        auto screen = bridgeScreen();
        const std::shared_ptr<BsdtViewController> before = m_delegate.bsdt();
        click(screen.get(), QStringLiteral("office-unknown"));
        QTRY_COMPARE(alerts().size(), 1);
        QCOMPARE(alerts().first()->title(), QStringLiteral("提示:"));
        QCOMPARE(alerts().first()->message(), QStringLiteral("未找到该办税地点"));
        QCOMPARE(m_nav->topViewController(), screen.get());
        QCOMPARE(m_delegate.bsdt(), before);
    }

    void callsAndOutsideAddressesLeaveTheClient_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("tel") << QStringLiteral("call") << QStringList{QStringLiteral("tel:0510-12366")};
        QTest::newRow("system") << QStringLiteral("outside")
                                << QStringList{QStringLiteral("http://www.lanqiao.example/news/index.html")};
        QTest::newRow("system without address") << QStringLiteral("outside-empty") << QStringList();
    }
    void callsAndOutsideAddressesLeaveTheClient()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, opened);
        LogCapture log;
        auto screen = bridgeScreen();
        const QUrl page = screen->webView()->url();
        click(screen.get(), link);
        QTRY_VERIFY(log.contains(QStringLiteral("requestString: ") + evaluate(screen->webView(),
            QStringLiteral("document.getElementById('%1').href").arg(link)).toString().left(12)));
        QTRY_COMPARE(m_opened, opened);
        QTest::qWait(200);
        QCOMPARE(m_opened, opened);
        QCOMPARE(screen->webView()->url(), page);
        QVERIFY(!overlayShown(screen.get()));
    }

    void alertsShowTheDecodedMessage_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("message");
        QTest::newRow("toast, rest ignored") << QStringLiteral("toast") << QStringLiteral("欢迎使用岚桥地税");
        QTest::newRow("dialog") << QStringLiteral("dialog") << QStringLiteral("提交成功");
        QTest::newRow("not decodable") << QStringLiteral("toast-bad") << QString();
    }
    void alertsShowTheDecodedMessage()
    {
        QFETCH(QString, link);
        QFETCH(QString, message);
        auto screen = bridgeScreen();
        click(screen.get(), link);
        QTRY_COMPARE(alerts().size(), 1);
        QTest::qWait(200);
        QCOMPARE(alerts().size(), 1);
        platform::AlertView *alert = alerts().first();
        QCOMPARE(alert->title(), QStringLiteral("提示:"));
        QCOMPARE(alert->message(), message);
        QCOMPARE(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
        alert->tapButton(0);
        QTRY_VERIFY(alerts().isEmpty());
    }

    void aBareCommandDoesNothing()
    {
        LogCapture log;
        auto screen = bridgeScreen();
        const QUrl page = screen->webView()->url();
        click(screen.get(), QStringLiteral("toast-bare"));
        QTRY_VERIFY(log.contains(QStringLiteral("appActionStr:toast")));
        QTest::qWait(200);
        QVERIFY(alerts().isEmpty());
        QCOMPARE(screen->webView()->url(), page);
        QCOMPARE(pageText(screen->webView(), QStringLiteral("title")), QStringLiteral("桥接测试"));
    }

    void loadingOverlayShowsOnceAndCloses()
    {
        auto screen = bridgeScreen();
        QVERIFY(!overlayShown(screen.get()));
        click(screen.get(), QStringLiteral("loading-show"));
        QTRY_VERIFY(overlayShown(screen.get()));
        click(screen.get(), QStringLiteral("loading-show"));
        QTest::qWait(200);
        QCOMPARE(screen->view()->findChildren<platform::ProgressHUD *>().size(), 1);
        click(screen.get(), QStringLiteral("loading-close"));
        QTRY_VERIFY(!overlayShown(screen.get()));
        for (platform::ProgressHUD *hud : screen->view()->findChildren<platform::ProgressHUD *>())
            QVERIFY(!hud->isShown());
    }

    void loginCommandsClearTheHeldLogin()
    {
        LogCapture log;
        auto screen = bridgeScreen();
        m_delegate.setLoginInfo(std::make_shared<LoginInfo>());
        m_delegate.setNsrxxLoginInfo(std::make_shared<NsrxxLoginInfo>());

        click(screen.get(), QStringLiteral("grfw-other"));
        QTRY_VERIFY(log.contains(QStringLiteral("appActionStr:grfw:logout")));
        QTest::qWait(100);
        QVERIFY(m_delegate.loginInfo());
        QCOMPARE(m_nav->topViewController(), screen.get());

        click(screen.get(), QStringLiteral("grfw-login"));
        QTRY_VERIFY(!m_delegate.loginInfo());
        QVERIFY(m_delegate.nsrxxLoginInfo());
        QTRY_VERIFY(m_nav->topViewController() != screen.get());
        platform::ViewController *login = m_nav->topViewController();
        QCOMPARE(login->metaObject()->className(), "GrgnLoginViewController");
        const qsizetype depth = m_nav->viewControllers().size();

        // The page below asks again: the screen on the stack is not pushed a second time.
        click(screen.get(), QStringLiteral("grfw-login"));
        QTRY_COMPARE(log.lines().filter(QStringLiteral("appActionStr:grfw:login")).size(), 2);
        QTest::qWait(100);
        QCOMPARE(m_nav->viewControllers().size(), depth);
        QCOMPARE(m_nav->topViewController(), login);

        m_nav->popViewControllerAnimated(false);
        QTRY_COMPARE(m_nav->topViewController(), screen.get());
        click(screen.get(), QStringLiteral("nsrxx-login"));
        QTRY_VERIFY(!m_delegate.nsrxxLoginInfo());
        QTRY_VERIFY(m_nav->topViewController() != screen.get());
        QCOMPARE(m_nav->topViewController()->metaObject()->className(), "NsrxxLoginViewController");
    }

    void otherAddressesLoad_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<QString>("path");
        QTest::newRow("https") << QStringLiteral("page-https") << QStringLiteral("https") << QStringLiteral("/news/list.html");
        QTest::newRow("http") << QStringLiteral("page-http") << QStringLiteral("http")
                              << QStringLiteral("/static/mobileSoft/app/notice/notices.json");
    }
    void otherAddressesLoad()
    {
        QFETCH(QString, link);
        QFETCH(QString, scheme);
        QFETCH(QString, path);
        auto screen = bridgeScreen();
        platform::WebView *web = screen->webView();
        click(screen.get(), link);
        QTRY_COMPARE(web->url().path(), path);
        QCOMPARE(web->url().scheme(), scheme);
        QTRY_VERIFY_WITH_TIMEOUT(!web->isLoading() && !overlayShown(screen.get()), 15000);
        bool hit = false;
        for (const BureauControl::Hit &h : BureauControl::hits())
            hit = hit || (h.listener == scheme && h.path == path);
        QVERIFY(hit);
        m_bridge.reset();
    }

    void backWalksThePageHistoryFirst()
    {
        auto screen = openBridgePage();
        platform::WebView *web = screen->webView();
        screen->loadRequestUrl(pageAddress(QStringLiteral("/news/list.html?funcid=dsdt")));
        QTRY_COMPARE_WITH_TIMEOUT(pageText(web, QStringLiteral("funcid-name")), QStringLiteral("地税动态"), 15000);

        tapBack(screen.get());
        QTRY_COMPARE_WITH_TIMEOUT(web->url().path(), QStringLiteral("/test/bridge.html"), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!web->isLoading(), 15000);
        QVERIFY(!web->canGoBack());
        QCOMPARE(m_nav->topViewController(), screen.get());

        tapBack(screen.get());
        QCOMPARE(m_nav->topViewController(), m_root.get());
    }

    void schoolLoginReachesEveryLoadedPage()
    {
        auto login = std::make_shared<NsrxxLoginInfo>();
        login->xyxh = QStringLiteral("XY2026001");
        login->dltxid = QStringLiteral("D-77");
        m_delegate.setNsrxxLoginInfo(login);
        auto screen = openBridgePage();
        platform::WebView *web = screen->webView();
        QTRY_COMPARE(evaluate(web, QStringLiteral("JSON.stringify(lqVo)")).toString(),
                     QStringLiteral(R"([["XY2026001","D-77"]])"));
        QCOMPARE(pageText(web, QStringLiteral("vo-xyxh")), QStringLiteral("XY2026001"));

        click(screen.get(), QStringLiteral("page-https"));
        QTRY_COMPARE(web->url().path(), QStringLiteral("/news/list.html"));
        QTRY_COMPARE(pageText(web, QStringLiteral("vo-dltxid")), QStringLiteral("D-77"));

        // Without a login no script runs.
        m_delegate.setNsrxxLoginInfo(nullptr);
        auto other = openBridgePage();
        QTest::qWait(300);
        QCOMPARE(evaluate(other->webView(), QStringLiteral("JSON.stringify(lqVo)")).toString(), QStringLiteral("[]"));
        QCOMPARE(pageText(other->webView(), QStringLiteral("vo-xyxh")), QStringLiteral("（未登录）"));
    }

    void schoolLoginValuesCannotLeaveTheirStrings()
    {
        auto login = std::make_shared<NsrxxLoginInfo>();
        login->xyxh = QStringLiteral("x');document.title='pwned';//");
        login->dltxid = QStringLiteral("\\'\"</script>\n\u2028");
        m_delegate.setNsrxxLoginInfo(login);
        auto screen = openBridgePage();
        platform::WebView *web = screen->webView();
        QTRY_COMPARE(evaluate(web, QStringLiteral("lqVo.length")).toInt(), 1);
        QCOMPARE(evaluate(web, QStringLiteral("lqVo[0][0]")).toString(), login->xyxh);
        QCOMPARE(evaluate(web, QStringLiteral("lqVo[0][1]")).toString(), login->dltxid);
        QCOMPARE(evaluate(web, QStringLiteral("document.title")).toString(), QStringLiteral("桥接测试"));
    }

    void aFailedLoadHidesTheOverlayQuietly()
    {
        BureauControl::Reply cut;
        cut.cutAfter = 10;
        QVERIFY(BureauControl::setFeed(QStringLiteral("/news/view.html"), cut));
        auto screen = openWebPage(m_nav.get(), QStringLiteral("正文"), pageAddress(QStringLiteral("/news/view.html")));
        // The overlay came with the load and went with its failure.
        QTRY_VERIFY_WITH_TIMEOUT(screen->hud(), 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->webView()->isLoading() && !overlayShown(screen.get()), 15000);
        QVERIFY(pageText(screen->webView(), QStringLiteral("news-title")).isEmpty());
        QVERIFY(alerts().isEmpty());
    }

private:
    static QStringList markerTitles(BsdtViewController *map)
    {
        QStringList titles;
        for (const auto &marker : map->mapView()->annotations())
            titles << marker->title();
        return titles;
    }

    static bool panelShows(BsdtViewController *map, const QString &text)
    {
        if (!map->detailsView())
            return false;
        for (const QLabel *label : map->detailsView()->findChildren<QLabel *>())
            if (label->text() == text)
                return true;
        return false;
    }

    // One bridge page for the checks that leave it where it was: opening a page costs a
    // new web engine process.
    std::shared_ptr<TAVOTaxWebViewViewController> bridgeScreen()
    {
        if (!m_bridge)
            m_bridge = openBridgePage();
        else if (!m_nav->viewControllers().contains(m_bridge))
            m_nav->pushViewController(m_bridge, false);
        return m_bridge;
    }

    std::shared_ptr<TAVOTaxWebViewViewController> openBridgePage()
    {
        auto screen = openWebPage(m_nav.get(), QStringLiteral("桥接测试"), pageAddress(QStringLiteral("/test/bridge.html")));
        if (!QTest::qWaitFor([&] {
                return !screen->webView()->isLoading() && !overlayShown(screen.get())
                    && pageText(screen->webView(), QStringLiteral("title")) == QStringLiteral("桥接测试");
            }, 15000))
            qWarning("the bridge page did not load");
        return screen;
    }

    void click(TAVOTaxWebViewViewController *screen, const QString &id)
    {
        evaluate(screen->webView(), QStringLiteral("document.getElementById('%1').click()").arg(id));
    }

    void tapBack(TAVOTaxWebViewViewController *screen)
    {
        platform::BarButtonItem *item = screen->navigationItem()->leftBarButtonItem();
        QVERIFY(item);
        auto *button = qobject_cast<QPushButton *>(item->customView());
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("返回"));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    TAVOAppDelegate m_delegate;
    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<platform::ViewController> m_root;
    std::shared_ptr<platform::NavigationController> m_nav;
    std::shared_ptr<TAVOTaxWebViewViewController> m_bridge;
    QStringList m_opened;
};

LQ_PLATFORM_TEST_MAIN(TestWebScreen)

#include "tst_webscreen.moc"
