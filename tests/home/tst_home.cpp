/*
 * Qt Test cases for the home screen, each building a fresh HomeFixture and driving it through view
 * tags: 301 to 304 for the tab pictures, 401 + 10·tab + k for the grid tiles, 50x for the footer,
 * 600 + j for the captions and 1001 upward for the notices. init resets the screen profile, user
 * defaults, notices and URL handler before each case, and cleanup dismisses any alert still open.
 * The cases cover layout per device class, tab switching, which tiles push pages or native
 * screens, the notice ticker, the intro, lazy decoding and read counts of pictures, sharing, the
 * settings rows and the drawn edge of the navigation bar.
 */
#include "HomeFixture.h"
#include "app/TAVOAppDelegate.h"
#include "common/LogCapture.h"
#include "common/PlatformTestMain.h"
#include "common/ShownScreens.h"
#include "model/JsonConfigObject.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/share/ShareKit.h"
#include "platform/share/ShareMenu.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/UserDefaults.h"
#include "platform/widgets/ImageCarousel.h"
#include "platform/widgets/ImageView.h"
#include "platform/widgets/IntroView.h"
#include "platform/ui/Fonts.h"
#include "screens/personal/GrgnLoginViewController.h"
#include "screens/personal/GrgnMenuViewController.h"
#include "screens/school/NsrxxMenuViewController.h"
#include "screens/settings/XtszViewController.h"
#include "screens/web/TAVOTaxWebViewViewController.h"
#include "service/ClientSettings.h"
#include "service/Constants.h"

#include <QLabel>
#include <QtTest>

#include <algorithm>

namespace {
// Replaces the global notice list. Tags run from 1001, and each URL carries a two-parameter query
// so tests can check the address arrives intact. For example, titles {甲, 乙} give tags 1001 and
// 1002 with pages 1.html and 2.html.
void setNotices(const QStringList &titles)
{
    QList<std::shared_ptr<NotificationObject>> notices;
    for (int i = 0; i < titles.size(); ++i) {
        auto n = std::make_shared<NotificationObject>();
        n->tag = 1001 + i;
        n->title = titles.at(i);
        n->url = QStringLiteral("https://notices.example/%1.html?a=1&b=2").arg(i + 1);
        notices.append(n);
    }
    gJsonConfig().noticeArray = notices;
}

// Collects the texts of the notice labels that are not hidden, in label order. Tests compare the
// result with a single title or with nothing.
QStringList visibleNotices(const HomeFixture &f)
{
    QStringList shown;
    for (QLabel *l : f.home->noticeLabels()) {
        if (!l->isHidden())
            shown << l->text();
    }
    return shown;
}

// Checks for a web page first, then for any TavoViewController. A controller of neither type, or
// one without a title label, gives a null string.
QString headerTitle(platform::ViewController *c)
{
    if (auto *page = qobject_cast<TAVOTaxWebViewViewController *>(c))
        return page->titleLabel() ? page->titleLabel()->text() : QString();
    auto *screen = qobject_cast<TavoViewController *>(c);
    return screen && screen->titleLabel() ? screen->titleLabel()->text() : QString();
}

// Returns the last entry of visibleAlerts, or null when no alert is up.
platform::AlertView *lastAlert()
{
    const auto alerts = platform::AlertView::visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

void closeAlerts()
{
    // Each alert is dismissed through button 0.
    for (platform::AlertView *a : platform::AlertView::visibleAlerts())
        a->dismissWithClickedButtonIndex(0);
    // Dismissal may finish only after events are processed, so this polls until the list is empty.
    QTRY_VERIFY(platform::AlertView::visibleAlerts().isEmpty());
}

// The first row of the picture's rows from..to-1 that is not one colour from edge to edge.
QString unevenRow(const QImage &picture, int from, int to)
{
    // Conversion makes pixel() return comparable 32-bit values whatever format the grab used.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = from; y < to; ++y) {
        // x starts at 1 because every pixel of the row is compared with the pixel at x 0.
        for (int x = 1; x < image.width(); ++x) {
            if (image.pixel(x, y) != image.pixel(0, y))
                return QStringLiteral("row %1: %2 at x 0, %3 at x %4")
                    .arg(y)
                    .arg(QColor(image.pixel(0, y)).name(), QColor(image.pixel(x, y)).name())
                    .arg(x);
        }
    }
    // An empty string means every row in the range is one colour; callers treat it as a pass.
    return {};
}

// Flattens the element titles of all sections in order, so a comparison checks both which rows
// exist and their order.
QStringList rowTitles(XtszViewController *settings)
{
    QStringList titles;
    for (const auto &section : settings->root()->sections()) {
        for (const auto &e : section->elements())
            titles << e->title();
    }
    return titles;
}

void tapRow(XtszViewController *settings, const QString &title)
{
    for (const auto &section : settings->root()->sections()) {
        for (const auto &e : section->elements()) {
            if (e->title() != title)
                continue;
            // The element is scrolled into view before its row widget is looked up and its button
            // clicked.
            settings->scrollToElement(e.get());
            platform::FormRowWidget *row = settings->rowForElement(e.get());
            QVERIFY(row && row->button());
            QTest::mouseClick(row->button(), Qt::LeftButton);
            // Stops at the first match, so with duplicate titles only the first row is tapped.
            return;
        }
    }
    // Reached only when no element in any section has the title.
    QFAIL(qPrintable(QStringLiteral("no row ") + title));
}
} // namespace

class TestHome : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // A default profile, so each case starts at the same screen size unless it sets its own.
        platform::Screen::setProfile(platform::DeviceProfile());
        platform::UserDefaults::standard().resetForTesting();
        // The intro has been seen unless a test says otherwise.
        platform::UserDefaults::standard().setBool(true, QStringLiteral("firstLaunch"));
        // Clears notices that setNotices left from an earlier case.
        gJsonConfig().noticeArray.reset();
        // An empty handler removes any URL handler an earlier case installed.
        platform::UrlOpener::setHandler({});
    }

    void cleanup()
    {
        // An alert left open would otherwise be returned by lastAlert in the next case.
        closeAlerts();
    }

    void layoutFollowsDeviceClass_data()
    {
        // The carousel height each profile should get. For example, 320x480 at scale 2 gives 160,
        // and the taller phone and both pad profiles give 200.
        QTest::addColumn<QString>("profile");
        QTest::addColumn<float>("carousel");
        QTest::newRow("class 1: 480 pixels") << QStringLiteral("320x480@1:phone") << 80.0f;
        QTest::newRow("class 2: 960 pixels") << QStringLiteral("320x480@2:phone") << 160.0f;
        QTest::newRow("class 3: 1136 pixels") << QStringLiteral("320x568@2:phone") << 200.0f;
        QTest::newRow("class 4: pad without scale") << QStringLiteral("768x1024@0:pad") << 200.0f;
        QTest::newRow("class 5: pad") << QStringLiteral("768x1024@2:pad") << 200.0f;
    }

    void layoutFollowsDeviceClass()
    {
        QFETCH(QString, profile);
        QFETCH(float, carousel);
        platform::Screen::setProfile(platform::DeviceProfile::fromString(profile));
        HomeFixture f;
        const QSizeF screen = platform::Screen::bounds();
        const int w = int(screen.width()), h = int(screen.height());
        const int p = int(carousel);
        QCOMPARE(f.home->splitPicViewHeight(), carousel);
        // The grid takes what is left below the fixed strips: the 20 above the notice bar, the
        // 20-tall notice bar, the 50-tall tab bar and the 45-tall footer, 135 in all. On 320x480@1
        // the carousel is 80 tall, so the grid is 480 − 80 − 135 = 265 tall at y 170.
        QCOMPARE(f.home->funcViewHeight(), float(h) - carousel - 135);
        QVERIFY(f.barHidden());
        QWidget *v = f.view();
        QCOMPARE(v->findChild<QWidget *>(QStringLiteral("homeNoticeBar"))->geometry(), QRect(0, 20, w, 20));
        QCOMPARE(v->findChild<platform::ImageCarousel *>(QStringLiteral("homeCarousel"))->geometry(), QRect(0, 40, w, p));
        QCOMPARE(v->findChild<QWidget *>(QStringLiteral("homeTabBar"))->geometry(), QRect(0, 40 + p, w, 50));
        QCOMPARE(v->findChild<QWidget *>(QStringLiteral("homeGrid"))->geometry(), QRect(0, 90 + p, w, h - p - 135));
        QCOMPARE(v->findChild<QWidget *>(QStringLiteral("homeFooter"))->geometry(), QRect(0, h - 45, w, 45));
        // The footer's four pictures run edge to edge at the first picture's aspect ratio.
        const QSizeF first = platform::pointSize(platform::loadImage(QStringLiteral("images/index_bottom_1.png")));
        // fw is the footer picture's width at 45 points tall. With an 80 by 45 point picture, fw
        // is 80.
        const double fw = 45 * first.width() / first.height();
        QCOMPARE(f.withTag(501)->geometry().x(), 0);
        // The three gaps share whatever width the four pictures leave. At width 320 that is 320 −
        // 4·80 = 0, so the fourth picture ends at 3·80 + 80 = 320.
        QCOMPARE(f.withTag(504)->geometry().right() + 1, qRound(3 * (fw + (w - 4 * fw) / 3) + fw));
        QCOMPARE(f.withTag(502)->width(), qRound(fw));
    }

    void gridOnANarrowScreen()
    {
        HomeFixture f;
        // Column starts step by 79.8 from 0.8 on the default profile. They are read through frameX
        // because the widget's integer geometry would round them.
        const QList<double> xs{0.8, 80.6, 160.4, 240.2};
        for (int j = 1; j <= 8; ++j) {
            QWidget *icon = f.withTag(400 + j);
            QVERIFY(icon);
            // The icon sits two levels below its grid cell.
            QWidget *cell = icon->parentWidget()->parentWidget();
            QCOMPARE(cell->property("frameX").toFloat(), float(xs.at((j - 1) % 4)));
            // Tiles 1 to 4 form the first row at y 20, and tiles 5 to 8 the second row, 90 lower.
            QCOMPARE(cell->geometry().y(), j <= 4 ? 20 : 110);
            QCOMPARE(icon->geometry(), QRect(5, 5, 40, 40));
            QCOMPARE(qobject_cast<QLabel *>(f.withTag(600 + j))->geometry(), QRect(0, 50, 80, 20));
        }
        QCOMPARE(qobject_cast<QLabel *>(f.withTag(601))->text(), QStringLiteral("地税微博"));
        QCOMPARE(qobject_cast<QLabel *>(f.withTag(608))->text(), QStringLiteral("局长信箱"));
    }

    void tabsSwitchByTapAndSwipe()
    {
        HomeFixture f;
        // Tab tags run from 301, so tapping 303 selects tab index 2.
        f.tapTag(303);
        QCOMPARE(f.home->currentFuncTab(), 2);
        // On tab 2 the tile tags become 421 to 428, so no view keeps tag 406.
        auto *icon = qobject_cast<platform::ImageView *>(f.withTag(426));
        QVERIFY(icon);
        QCOMPARE(icon->imageName(), QStringLiteral("images/index_main_3_6.png"));
        QCOMPARE(qobject_cast<QLabel *>(f.withTag(626))->text(), QStringLiteral("个人服务"));
        QVERIFY(!f.withTag(406));
        QCOMPARE(qobject_cast<platform::ImageView *>(f.withTag(303))->imageName(),
                 QStringLiteral("images/index_tab_nav_3_a.png"));
        QCOMPARE(qobject_cast<platform::ImageView *>(f.withTag(301))->imageName(),
                 QStringLiteral("images/index_tab_nav_1.png"));
        // The grid's cells stay; only tags, pictures and captions change.
        QCOMPARE(icon, f.home->view()->findChildren<platform::ImageView *>().contains(icon) ? icon : nullptr);

        // A tap on the tile runs 426 (no login held: the login screen).
        f.tap(icon);
        QVERIFY(qobject_cast<GrgnLoginViewController *>(f.top()));
        f.popToHome();

        f.tapTag(304);
        // Tab 3 is the last, so a left swipe keeps it there.
        f.swipeGrid(-100);   // left on the last tab: nothing
        QCOMPARE(f.home->currentFuncTab(), 3);
        QVERIFY(f.withTag(431));
        f.swipeGrid(100);    // right: the third tab
        QCOMPARE(f.home->currentFuncTab(), 2);
        QVERIFY(f.withTag(421));
        // From tab 2, three right swipes give tab 1, then tab 0, then tab 0 again.
        f.swipeGrid(100);
        f.swipeGrid(100);
        f.swipeGrid(100);    // right on the first tab: nothing
        QCOMPARE(f.home->currentFuncTab(), 0);
        QVERIFY(f.withTag(401));
        QCOMPARE(qobject_cast<QLabel *>(f.withTag(601))->text(), QStringLiteral("地税微博"));
        f.swipeGrid(-100);
        QCOMPARE(f.home->currentFuncTab(), 1);
        QVERIFY(f.withTag(418));
    }

    void pageTilesOpenTheirPages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("address");
        // Most addresses are kServerBaseUrl plus a path. Tile 401 uses the configured microblog
        // URL instead, and footer tag 503 opens the same search page as tile 415.
        const auto page = [](const char *path) -> QString { return kServerBaseUrl + QLatin1String(path); };
        QTest::newRow("401") << 0 << 401 << QStringLiteral("地税微博") << ClientSettings::shared().microblogUrl;
        QTest::newRow("404") << 0 << 404 << QStringLiteral("办税大厅") << page("/bsdt/list.html");
        QTest::newRow("405") << 0 << 405 << QStringLiteral("通知公告") << page("/news/list.html?funcid=tzgg");
        QTest::newRow("406") << 0 << 406 << QStringLiteral("地税动态") << page("/news/list.html?funcid=dsdt");
        QTest::newRow("407") << 0 << 407 << QStringLiteral("在线咨询") << page("/zixun/menu.html");
        QTest::newRow("408") << 0 << 408 << QStringLiteral("局长信箱") << page("/jzxx/menu.html");
        QTest::newRow("411") << 1 << 411 << QStringLiteral("办税指南") << page("/bszn/list.html");
        QTest::newRow("412") << 1 << 412 << QStringLiteral("最新文件") << page("/news/list.html?funcid=zxwj");
        QTest::newRow("413") << 1 << 413 << QStringLiteral("规范文件") << page("/news/list.html?funcid=gfxwj");
        QTest::newRow("414") << 1 << 414 << QStringLiteral("优惠政策") << page("/news/list.html?funcid=yhzc");
        QTest::newRow("415") << 1 << 415 << QStringLiteral("全站搜索") << page("/search/list.html");
        QTest::newRow("416") << 1 << 416 << QStringLiteral("基本税法") << page("/news/list.html?funcid=jbsf");
        QTest::newRow("417") << 1 << 417 << QStringLiteral("社保法规") << page("/news/list.html?funcid=sbfg");
        QTest::newRow("418") << 1 << 418 << QStringLiteral("税种介绍") << page("/news/list.html?funcid=szjs");
        QTest::newRow("422") << 2 << 422 << QStringLiteral("纳税信用查询") << page("/nsxypt/list.html");
        QTest::newRow("423") << 2 << 423 << QStringLiteral("社保缴费查询") << page("/sbjfcx/list.html");
        QTest::newRow("424") << 2 << 424 << QStringLiteral("社保证明") << page("/sbcy/list.html");
        QTest::newRow("427") << 2 << 427 << QStringLiteral("专家预约") << page("/zjyy/list.html");
        QTest::newRow("431") << 3 << 431 << QStringLiteral("办税日历") << page("/tavobsrl.html");
        QTest::newRow("433") << 3 << 433 << QStringLiteral("个税计算") << page("/calculator/grsds.html");
        QTest::newRow("434") << 3 << 434 << QStringLiteral("社保计算") << page("/calculator/sbf.html");
        QTest::newRow("435") << 3 << 435 << QStringLiteral("车船税计算") << page("/calculator/ccs.html");
        QTest::newRow("436") << 3 << 436 << QStringLiteral("契税计算") << page("/calculator/qs.html");
        QTest::newRow("437") << 3 << 437 << QStringLiteral("私房出租计算") << page("/calculator/sfcz.html");
        QTest::newRow("438") << 3 << 438 << QStringLiteral("常用电话") << page("/cydh/view.html");
        QTest::newRow("503 footer") << 0 << 503 << QStringLiteral("全站搜索") << page("/search/list.html");
    }

    void pageTilesOpenTheirPages()
    {
        QFETCH(int, tab);
        QFETCH(int, tag);
        QFETCH(QString, title);
        QFETCH(QString, address);
        HomeFixture f;
        // The tab is selected first because tile tags exist only on the current tab. For the
        // footer row, tab 0 is already current.
        f.tapTag(301 + tab);
        f.tapTag(tag);
        // Exactly one page is recorded, and the stack holds home plus that page.
        QCOMPARE(f.pages->size(), 1);
        QCOMPARE(f.pages->first().title, title);
        QCOMPARE(f.pages->first().address, address);
        QCOMPARE(headerTitle(f.top()), title);
        QCOMPARE(f.nav->viewControllers().size(), 2);
        // The bar shows on the pushed page and is hidden again once home is back on top.
        QVERIFY(!f.barHidden());
        f.popToHome();
        QVERIFY(f.barHidden());
    }

    void nativeTilesPushTheirScreens()
    {
        HomeFixture f;
        // 421 and 501 reuse the one invoice screen; 432 and 502 the one office list.
        f.tapTag(303);
        f.tapTag(421);
        platform::ViewController *invoice = f.top();
        // The controller comes from the home screen's accessor, and a second tap pushes that same
        // object again.
        QCOMPARE(invoice, f.home->fpcxViewController().get());
        QVERIFY(!f.barHidden());
        f.popToHome();
        QVERIFY(f.barHidden());
        f.tapTag(421);
        QCOMPARE(f.top(), invoice);
        f.popToHome();
        // Footer tag 501 works from any tab and pushes the same invoice screen as tile 421.
        f.tapTag(501);
        QCOMPARE(f.top(), invoice);
        QVERIFY(!f.barHidden());
        f.popToHome();

        f.tapTag(502);
        platform::ViewController *offices = f.top();
        QCOMPARE(offices, f.home->taxInfoListViewController().get());
        QVERIFY(!f.barHidden());
        f.popToHome();
        f.tapTag(304);
        // Tile 432 is on the fourth tab, reached through tag 304.
        f.tapTag(432);
        QCOMPARE(f.top(), offices);
        QVERIFY(!f.barHidden());
        f.popToHome();

        // Each visit to the school makes a new menu.
        f.tapTag(303);
        f.tapTag(428);
        platform::ViewController *school = f.top();
        QCOMPARE(school, f.home->nsrxxViewController().get());
        f.popToHome();
        // The accessor now returns the newly made menu, which differs from the one pushed on the
        // first visit.
        f.tapTag(428);
        QVERIFY(f.top() != school);
        QCOMPARE(f.top(), f.home->nsrxxViewController().get());
        QVERIFY(qobject_cast<NsrxxMenuViewController *>(f.top()));
    }

    void personalTileFollowsTheLogin()
    {
        // The delegate holds the login that tile 426 consults. Setting it later switches the
        // tile's target without rebuilding home.
        TAVOAppDelegate app;
        HomeFixture f;
        f.tapTag(303);
        f.tapTag(426);
        QVERIFY(qobject_cast<GrgnLoginViewController *>(f.top()));
        f.popToHome();
        // A default-built LoginInfo is enough for the tile to open the personal menu.
        app.setLoginInfo(std::make_shared<LoginInfo>());
        f.tapTag(426);
        QVERIFY(qobject_cast<GrgnMenuViewController *>(f.top()));
        QVERIFY(!f.barHidden());
    }

    void outsideAddressesAndAlert()
    {
        HomeFixture f;
        QList<QUrl> opened;
        // The handler records each URL instead of opening it, and returns true to report success.
        platform::UrlOpener::setHandler([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        const ClientSettings &settings = ClientSettings::shared();
        // Without the messaging app nothing happens.
        platform::UrlOpener::setOpenableSchemes({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("tel")});
        f.tapTag(402);
        QVERIFY(opened.isEmpty());
        platform::UrlOpener::setOpenableSchemes(
            {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("tel"), QStringLiteral("weixin")});
        // With the extra scheme listed, the same tap opens the account link.
        f.tapTag(402);
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("weixin://r/") + settings.weixinAccountLink)});

        // Tile 403 dials the hotline through a tel: URL and pushes no screen.
        f.tapTag(403);
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.last(), QUrl(QStringLiteral("tel:") + settings.hotline));
        QCOMPARE(f.nav->viewControllers().size(), 1);

        f.tapTag(303);
        // Tile 425 has no page: it shows an alert with one button. Tapping that button neither
        // pushes a screen nor opens a URL.
        f.tapTag(425);
        platform::AlertView *alert = lastAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QString());
        QCOMPARE(alert->message(), QStringLiteral("功能尚末开发完成，敬请期待"));
        QCOMPARE(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
        alert->tapButton(0);
        QCOMPARE(f.nav->viewControllers().size(), 1);
        QCOMPARE(opened.size(), 2);
    }

    void openUrlWithWebViewJoinsPrefix()
    {
        HomeFixture f;
        f.home->openUrlWithWebView(QStringLiteral("甲"), QString(), QStringLiteral("https://a.example/x"));
        f.home->openUrlWithWebView(QStringLiteral("乙"), QLatin1String(""), QStringLiteral("https://a.example/y"));
        f.home->openUrlWithWebView(QStringLiteral("丙"), QStringLiteral("https://b.example"), QStringLiteral("/z"));
        QCOMPARE(f.pages->at(0).address, QStringLiteral("https://a.example/x"));
        QCOMPARE(f.pages->at(1).address, QStringLiteral("https://a.example/y"));
        QCOMPARE(f.pages->at(2).address, QStringLiteral("https://b.example/z"));
        QVERIFY(qobject_cast<TAVOTaxWebViewViewController *>(f.top()));
        QCOMPARE(headerTitle(f.top()), QStringLiteral("丙"));
    }

    void tickerCyclesThroughNotices_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("shown");   // after each of four steps
        // The rows list what shows after each of four timer steps. Three notices wrap from the
        // third back to the first, one notice stays put, and with none nothing shows.
        QTest::newRow("three") << QStringList{QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")}
                               << QStringList{QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("甲"),
                                              QStringLiteral("乙")};
        QTest::newRow("one") << QStringList{QStringLiteral("甲")}
                             << QStringList{QStringLiteral("甲"), QStringLiteral("甲"), QStringLiteral("甲"),
                                            QStringLiteral("甲")};
        QTest::newRow("none") << QStringList{} << QStringList{QString(), QString(), QString(), QString()};
    }

    void tickerCyclesThroughNotices()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, shown);
        setNotices(titles);
        HomeFixture f;
        QCOMPARE(f.home->noticeLabels().size(), titles.size());
        QCOMPARE(visibleNotices(f), titles.mid(0, 1));
        QVERIFY(f.home->showTimer()->isActive());
        QCOMPARE(f.home->showTimer()->interval(), 3000);
        for (int step = 0; step < 4; ++step) {
            // The handler is called directly instead of waiting 3000 ms for each step.
            f.home->handleMaxShowTimer();
            QCOMPARE(visibleNotices(f), shown.at(step).isNull() ? QStringList() : QStringList{shown.at(step)});
        }
        // The icon stays in any case.
        QVERIFY(f.view()->findChild<QWidget *>(QStringLiteral("homeNoticeIcon"))->isVisible());
    }

    void tappedNoticeOpensItsPage()
    {
        setNotices({QStringLiteral("甲"), QStringLiteral("乙")});
        HomeFixture f;
        // One step shows the second notice, tag 1002. Its page opens under the notice bar's fixed
        // title, not the notice's own.
        f.home->handleMaxShowTimer();
        f.tap(f.withTag(1002));
        QCOMPARE(f.pages->size(), 1);
        QCOMPARE(f.pages->first().title, QStringLiteral("通知栏"));
        QCOMPARE(f.pages->first().address, QStringLiteral("https://notices.example/2.html?a=1&b=2"));
        QCOMPARE(headerTitle(f.top()), QStringLiteral("通知栏"));
        // The timer keeps running while the page covers the home screen.
        QVERIFY(f.home->showTimer()->isActive());
    }

    void introShowsOnlyOnce()
    {
        // Removing the flag makes the fixture behave as a first launch.
        platform::UserDefaults::standard().removeObjectForKey(QStringLiteral("firstLaunch"));
        {
            HomeFixture f;
            // The flag is set as soon as the intro appears, before any panel has been looked at.
            QVERIFY(platform::UserDefaults::standard().boolForKey(QStringLiteral("firstLaunch")));
            auto *intro = f.view()->findChild<platform::IntroView *>();
            QVERIFY(intro);
            QCOMPARE(intro->geometry(), f.view()->rect());
            QCOMPARE(intro->panelCount(), 5);
            QCOMPARE(intro->panels().at(4).image.name(), QStringLiteral("images/img_lanuch_5.jpg"));
            // Cut short: the flag holds all the same.
            QPointer<platform::IntroView> alive(intro);
            f.tap(intro->skipButton());
            // The intro is deleted later, so the guarded pointer is polled until it clears.
            QTRY_VERIFY(alive.isNull());
            // Coming back to the home screen does not bring it again.
            f.tapTag(504);
            f.popToHome();
            QVERIFY(!f.view()->findChild<platform::IntroView *>());
        }
        // A second fixture on the same defaults also skips the intro.
        HomeFixture again;
        QVERIFY(!again.view()->findChild<platform::IntroView *>());
    }

    void picturesDecodeAtTheSizeTheyFill_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("fill");
        QTest::addColumn<QSize>("decoded");
        // The files are the "@2x" variants: 640 x 400 and 160 x 90 pixels.
        QTest::newRow("half size") << QStringLiteral("images/index_pic_1.jpg") << QSize(320, 200) << QSize(320, 200);
        // Decoding scales to cover the fill size. 640 by 400 into 100 by 100 uses max(100/640,
        // 100/400) = 0.25, which gives 160 by 100.
        QTest::newRow("other aspect: covers it") << QStringLiteral("images/index_pic_1.jpg") << QSize(100, 100)
                                                 << QSize(160, 100);
        QTest::newRow("larger: not scaled up") << QStringLiteral("images/index_pic_1.jpg") << QSize(1280, 900)
                                               << QSize(640, 400);
        QTest::newRow("no size: whole") << QStringLiteral("images/index_pic_1.jpg") << QSize() << QSize(640, 400);
        QTest::newRow("png") << QStringLiteral("images/index_bottom_1.png") << QSize(80, 45) << QSize(80, 45);
    }

    void picturesDecodeAtTheSizeTheyFill()
    {
        QFETCH(QString, name);
        QFETCH(QSize, fill);
        QFETCH(QSize, decoded);
        const QImage whole = platform::loadImage(name);
        const QImage read = platform::loadImageToFill(name, fill);
        QCOMPARE(read.size(), decoded);
        // The point size stays that of the whole picture, so a smaller decode does not change
        // layout.
        QCOMPARE(platform::pointSize(read), platform::pointSize(whole));
        QCOMPARE(platform::pointSize(name), platform::pointSize(whole));
        // The same picture, only smaller.
        const QImage reference = whole.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (const QPoint at : {QPoint(decoded.width() / 2, decoded.height() / 2), QPoint(decoded.width() / 4, 3)}) {
            const QColor a = read.pixelColor(at), b = reference.pixelColor(at);
            // The summed channel difference at two sample points must stay under 48, which allows
            // for different scaling filters.
            QVERIFY2(qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 48,
                     qPrintable(QStringLiteral("%1 against %2").arg(a.name(), b.name())));
        }
    }

    void carouselDecodesEachPageAsItComesIntoView()
    {
        HomeFixture f;
        auto *carousel = f.view()->findChild<platform::ImageCarousel *>(QStringLiteral("homeCarousel"));
        QVERIFY(carousel);
        QVERIFY(QTest::qWaitForWindowExposed(carousel->window()));
        // Only page 0 decodes once the window is shown; its neighbours wait.
        QTRY_VERIFY(carousel->picture(0).isDecoded());
        QVERIFY(!carousel->picture(1).isDecoded());
        QVERIFY(!carousel->picture(2).isDecoded());
        // Drawn 320 x 200 points filled: decoded at that many pixels times the window's ratio.
        const QSize drawn = (QSizeF(carousel->size()) * carousel->devicePixelRatioF()).toSize();
        QCOMPARE(carousel->picture(0).decoded().size(), drawn);

        // showNext decodes page 1 at once but still not page 2.
        carousel->showNext();
        QVERIFY(carousel->picture(1).isDecoded());
        QVERIFY(!carousel->picture(2).isDecoded());
        QCOMPARE(carousel->picture(1).decoded().size(), drawn);
        // Back by hand: the drag brings both neighbours into reach.
        const QPoint from = carousel->rect().center();
        QTest::mousePress(carousel, Qt::LeftButton, {}, from);
        // A move event with the left button held is sent straight to the carousel, 60 to the right
        // of the press.
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 0)),
                         carousel->mapToGlobal(QPointF(from + QPoint(60, 0))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(carousel, &move);
        QVERIFY(carousel->picture(2).isDecoded());
        QTest::mouseRelease(carousel, Qt::LeftButton, {}, from + QPoint(60, 0));
        // The 60-point drag to the right settles on page 0, the page before the current one.
        QCOMPARE(carousel->currentPage(), 0);
    }

    void smallPicturesDrawTheirPictureAtTheirSize()
    {
        HomeFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.view()->window()));
        const QList<platform::ImageView *> views = f.view()->findChildren<platform::ImageView *>();
        QVERIFY(!views.isEmpty());
        for (platform::ImageView *view : views) {
            const QString name = view->imageName();
            QVERIFY2(!name.isEmpty(), qPrintable(view->objectName()));
            // Polls, because the image is loaded only once the view has been drawn.
            QTRY_VERIFY2(!view->image().isNull(), qPrintable(name));
            const qreal ratio = view->devicePixelRatioF();
            const QSize drawn = (QSizeF(view->size()) * ratio).toSize();
            const QImage whole = platform::loadImage(name);
            // Decoded no larger than what covers the view (these files are larger than drawn).
            QVERIFY2(whole.width() > drawn.width(), qPrintable(name));
            // The decoded image covers the drawn size and keeps its aspect. For example, 160 by 90
            // into 80 by 40 uses max(0.5, 0.44) = 0.5, which gives 80 by 45.
            QCOMPARE(view->image().size(), whole.size().scaled(drawn, Qt::KeepAspectRatioByExpanding));

            // What the view draws is the whole picture smoothly scaled to its bounds.
            QImage shown(drawn, QImage::Format_ARGB32_Premultiplied);
            // Rendering at the view's ratio into a transparent buffer lines up its pixels one to
            // one with the reference.
            shown.setDevicePixelRatio(ratio);
            shown.fill(Qt::transparent);
            view->render(&shown, {}, {}, QWidget::RenderFlags());
            const QImage reference = whole.scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                         .convertToFormat(QImage::Format_ARGB32_Premultiplied);
            int worst = 0;
            for (int y = 0; y < drawn.height(); ++y) {
                for (int x = 0; x < drawn.width(); ++x) {
                    const QRgb a = shown.pixel(x, y), b = reference.pixel(x, y);
                    worst = std::max({worst, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                      qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
                }
            }
            // The worst single-channel difference, alpha included, may be at most 4.
            QVERIFY2(worst <= 4, qPrintable(QStringLiteral("%1: off by %2").arg(name).arg(worst)));
        }
        // A tab chosen later draws its icons at their size too.
        f.tapTag(302);
        auto *icon = qobject_cast<platform::ImageView *>(f.withTag(411));
        QVERIFY(icon);
        QCOMPARE(icon->imageName(), QStringLiteral("images/index_main_2_1.png"));
        // Tiles of a tab shown later also decode at exactly their drawn pixel size.
        QTRY_COMPARE(icon->image().size(), (QSizeF(icon->size()) * icon->devicePixelRatioF()).toSize());
    }

    // Switching tabs shows pictures read already: each of the 32 icons and the eight tab
    // pictures is decoded once, when first drawn, however often the tabs come back.
    void gridPicturesDecodeOnceOverTabSwitches()
    {
        // The list holds 4 tabs times (2 tab pictures + 8 icons) = 40 names.
        QStringList names;
        for (int t = 1; t <= 4; ++t) {
            names << QStringLiteral("images/index_tab_nav_%1.png").arg(t)
                  << QStringLiteral("images/index_tab_nav_%1_a.png").arg(t);
            for (int j = 1; j <= 8; ++j)
                names << QStringLiteral("images/index_main_%1_%2.png").arg(t).arg(j);
        }
        // Read counts are kept for the whole run, so the test compares against the counts taken
        // before the fixture.
        QHash<QString, int> before;
        for (const QString &name : names)
            before.insert(name, platform::LazyImage::timesRead(name));

        HomeFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.view()->window()));
        // Three rounds through all four tabs show each picture three times, yet each must be read
        // only once.
        for (int round = 0; round < 3; ++round) {
            for (int tab = 0; tab < 4; ++tab) {
                f.tapTag(301 + tab);
                QCOMPARE(f.home->currentFuncTab(), tab);
                // Wait until every tile and tab has drawn its new picture.
                for (int k = 0; k < 8; ++k) {
                    auto *icon = qobject_cast<platform::ImageView *>(f.withTag(401 + 10 * tab + k));
                    QVERIFY(icon);
                    QTRY_COMPARE(icon->image().size(), (QSizeF(icon->size()) * icon->devicePixelRatioF()).toSize());
                    // Also waits until the tile has stopped fading before the next tab is chosen.
                    QTRY_VERIFY(!icon->isFading());
                }
                for (int k = 0; k < 4; ++k) {
                    auto *picture = qobject_cast<platform::ImageView *>(f.withTag(301 + k));
                    QVERIFY(picture);
                    QTRY_VERIFY(!picture->image().isNull());
                }
            }
        }
        QStringList notOnce;
        for (const QString &name : names) {
            // Zero reads fails as well: every listed picture must be read exactly once.
            const int reads = platform::LazyImage::timesRead(name) - before.value(name);
            if (reads != 1)
                notOnce << QStringLiteral("%1 read %2 times").arg(name).arg(reads);
        }
        QVERIFY2(notOnce.isEmpty(), qPrintable(notOnce.join(QStringLiteral("; "))));
    }

    void introDecodesEachPanelAsItComesIntoView()
    {
        platform::UserDefaults::standard().removeObjectForKey(QStringLiteral("firstLaunch"));
        HomeFixture f;
        auto *intro = f.view()->findChild<platform::IntroView *>();
        QVERIFY(intro);
        QVERIFY(QTest::qWaitForWindowExposed(intro->window()));
        // Only panel 0 decodes when the intro is shown.
        QTRY_VERIFY(intro->panels().at(0).image.isDecoded());
        for (int i = 1; i < intro->panelCount(); ++i)
            QVERIFY(!intro->panels().at(i).image.isDecoded());
        // Jumping to panel 4 decodes it at the intro's pixel size. Panel 3, which is skipped over,
        // stays undecoded.
        intro->setCurrentPanel(4);
        const platform::LazyImage last = intro->panels().at(4).image;
        QVERIFY(last.isDecoded());
        QCOMPARE(last.decoded().size(), (QSizeF(intro->size()) * intro->devicePixelRatioF()).toSize());
        QVERIFY(!intro->panels().at(3).image.isDecoded());
    }

    void cancelledShareOnlyLogsTheCancel()
    {
        HomeFixture f;
        platform::ShareKit::start();
        // Capture starts after the fixture is built, so only lines from the share flow are
        // collected.
        LogCapture log;
        f.home->onShowShareMenuButtonClicked();
        platform::ShareMenu *menu = platform::ShareKit::visibleMenu();
        QVERIFY(menu);
        QCOMPARE(platform::ShareKit::registeredAppId(), ClientSettings::shared().weixinAppId);
        QCOMPARE(platform::ShareKit::registeredAppId().size(), 20);
        QCOMPARE(menu->platformIds(),
                 QStringList({QStringLiteral("sms"), QStringLiteral("sinaweibo"), QStringLiteral("weixin_timeline"),
                              QStringLiteral("renren"), QStringLiteral("qqweibo"), QStringLiteral("kaixin")}));
        const QString site = ClientSettings::shared().siteUrl;
        QCOMPARE(menu->content().url, site);
        QCOMPARE(menu->content().title, QStringLiteral("岚桥地税App"));
        QCOMPARE(menu->content().description,
                 QStringLiteral("岚桥地税手机客户端，随时随地查发票，第一时间了解税收政策，掌握办税动态，IOS版下载地址:") + site
                     + QStringLiteral("。"));
        QTest::mouseClick(menu->cancelButton(), Qt::LeftButton);
        // Cancelling logs exactly two lines: the click and the cancel.
        QCOMPARE(log.lines(), QStringList({QStringLiteral("onShowShareMenuButtonClicked"),
                                          QStringLiteral("OnCancel: share is cancelled")}));
    }

    void chosenShareLogsTheResult()
    {
        HomeFixture f;
        platform::ShareKit::start();
        QList<QUrl> opened;
        platform::UrlOpener::setHandler([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        LogCapture log;
        f.home->onShowShareMenuButtonClicked();
        // Choosing a platform opens its web share address through the URL handler. The log then
        // holds the click line and one result line.
        platform::ShareKit::visibleMenu()->choose(QStringLiteral("sinaweibo"));
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.first().host(), QStringLiteral("service.weibo.com"));
        QCOMPARE(log.lines().size(), 2);
        QVERIFY(log.lines().last().startsWith(QStringLiteral("OnResult: ")));
    }

    void versionInformation()
    {
        HomeFixture f;
        f.home->showVersionInfo();
        platform::AlertView *alert = lastAlert();
        QVERIFY(alert);
        QCOMPARE(alert->title(), QStringLiteral("版本信息"));
        // The message joins the bundle's display name and short version.
        QCOMPARE(alert->message(), QStringLiteral("%1 版本号:%2").arg(platform::Bundle::displayName(),
                                                                  platform::Bundle::shortVersion()));
        QCOMPARE(alert->buttonTitles(), QStringList{QStringLiteral("确定")});
    }

    void settingsRowsFollowTheStoreFlag_data()
    {
        QTest::addColumn<bool>("appStore");
        QTest::addColumn<QStringList>("rows");
        // The store build drops the update check row; the other rows keep their order.
        QTest::newRow("store build") << true
                                     << QStringList{QStringLiteral("分享推荐"), QStringLiteral("意见反馈"),
                                                    QStringLiteral("版本信息")};
        QTest::newRow("other build") << false
                                     << QStringList{QStringLiteral("检查更新"), QStringLiteral("分享推荐"),
                                                    QStringLiteral("意见反馈"), QStringLiteral("版本信息")};
    }

    void settingsRowsFollowTheStoreFlag()
    {
        QFETCH(bool, appStore);
        QFETCH(QStringList, rows);
        HomeFixture f;
        // The flag is set after the fixture is built and still takes effect when settings is
        // opened.
        f.home->setAppStoreBuild(appStore);
        f.tapTag(504);
        auto *settings = qobject_cast<XtszViewController *>(f.top());
        QVERIFY(settings);
        QVERIFY(!f.barHidden());
        QCOMPARE(rowTitles(settings), rows);
        QCOMPARE(settings->root()->title(), QStringLiteral("系统设置"));
        QVERIFY(settings->root()->grouped());
        QCOMPARE(settings->root()->controllerName(), QStringLiteral("XtszViewController"));
        QCOMPARE(settings->root()->sections().size(), 1);
        QVERIFY(settings->root()->sections().first()->title().isEmpty());
        QCOMPARE(settings->titleLabel()->text(), QStringLiteral("系统设置"));
        QCOMPARE(settings->titleLabel()->size(), QSize(200, 44));
        // The screen's own appearance; the shared default is untouched.
        const auto look = settings->root()->effectiveAppearance();
        // The screen's own appearance object differs from the shared default, and its grouped
        // background is fully transparent.
        QVERIFY(look != platform::FormAppearance::defaultAppearance());
        QCOMPARE(look->labelFont, platform::boldSystemFontOfSize(16));
        QCOMPARE(look->valueFont, platform::boldSystemFontOfSize(14));
        QCOMPARE(look->tableGroupedBackgroundColor.alpha(), 0);
        // A new screen at each visit.
        f.popToHome();
        QVERIFY(f.barHidden());
        f.tapTag(504);
        // Each visit builds a new settings screen.
        QVERIFY(f.top() != settings);
    }

    void settingsRowsCallBackIntoHome()
    {
        HomeFixture f;
        platform::ShareKit::start();
        f.home->setAppStoreBuild(false);
        f.tapTag(504);
        auto *settings = qobject_cast<XtszViewController *>(f.top());
        QVERIFY(settings);
        LogCapture log;

        // With the fixture's up-to-date feed, the update row logs its line and shows the alert
        // tagged kUpToDateTag.
        tapRow(settings, QStringLiteral("检查更新"));
        QVERIFY(log.contains(QStringLiteral("checkUpdatebutton checed")));
        QVERIFY(lastAlert());
        QCOMPARE(lastAlert()->message(), QStringLiteral("此版本为最新版本"));
        QCOMPARE(lastAlert()->tag(), HomeViewController::kUpToDateTag);
        closeAlerts();

        tapRow(settings, QStringLiteral("版本信息"));
        QVERIFY(lastAlert());
        QCOMPARE(lastAlert()->title(), QStringLiteral("版本信息"));
        closeAlerts();

        tapRow(settings, QStringLiteral("分享推荐"));
        QVERIFY(log.contains(QStringLiteral("shareButton checed")));
        QVERIFY(platform::ShareKit::visibleMenu());
        platform::ShareKit::visibleMenu()->cancel();

        // The feedback page is pushed on top of settings, so the stack holds home, settings and
        // the page.
        tapRow(settings, QStringLiteral("意见反馈"));
        QCOMPARE(f.pages->size(), 1);
        QCOMPARE(f.pages->first().title, QStringLiteral("意见反馈"));
        QCOMPARE(f.pages->first().address, kServerBaseUrl + QStringLiteral("/about/yjfk.html"));
        QCOMPARE(f.nav->viewControllers().size(), 3);
        QCOMPARE(f.nav->viewControllers().at(1).get(), settings);
    }

    // The bar's foot on a pushed screen: the bar's colour down to its last row, then the bar's
    // shadow line on the screen's first row, each row one colour across the width, also under
    // the title. The screen keeps its place and its first row its taps; the home screen, which
    // hides the bar, shows no line.
    void barFootRunsTheWholeWidth()
    {
        HomeFixture f;
        const int bar = platform::NavigationBar::kHeight;
        // Captures an 8-row strip around the bar's bottom edge at home, for comparison after the
        // pop.
        const QImage homeBefore = f.window->grab().toImage().copy(0, bar - 4, 320, 8);
        f.tapTag(504);
        platform::ViewController *settings = f.top();
        QVERIFY(qobject_cast<XtszViewController *>(settings));
        const QImage shot = f.window->grab().toImage();
        // Rows bar − 4 through bar + 3 must each be one colour across the whole width.
        const QString uneven = unevenRow(shot, bar - 4, bar + 4);
        QVERIFY2(uneven.isEmpty(), qPrintable(uneven));
        QCOMPARE(QColor(shot.pixel(0, bar - 1)), QColor(0x42, 0x8b, 0xca));
        // Row bar is darker than the row below it, which marks the shadow line.
        QVERIFY(qGray(shot.pixel(0, bar)) < qGray(shot.pixel(0, bar + 1)));
        QCOMPARE(settings->view()->mapTo(f.window.get(), QPoint(0, 0)), QPoint(0, bar));
        QCOMPARE(settings->view()->height(), f.window->height() - bar);
        // The point just under the bar at mid-width belongs to settings, so taps there reach that
        // screen.
        QVERIFY(shownscreens::drawnAt(f.window.get(), QPoint(160, bar), settings));
        f.popToHome();
        // After the pop, the strip matches the home capture exactly, so no line is left behind.
        QCOMPARE(f.window->grab().toImage().copy(0, bar - 4, 320, 8), homeBefore);
    }

    void screenshot()
    {
        setNotices({QStringLiteral("关于2026年度个人所得税汇算清缴的通告")});
        HomeFixture f;
        const QImage shot = f.window->grab().toImage();
        QVERIFY(!shot.isNull());
        // Pictures to look at after a run go beside the test program, in the build, wherever it
        // was started from.
        const QString dir = QCoreApplication::applicationDirPath();
        // QImage::save replaces any file a previous run left at this path.
        QVERIFY(shot.save(dir + QStringLiteral("/home-screenshot.png")));
        f.tapTag(504);
        QVERIFY(f.window->grab().toImage().save(dir + QStringLiteral("/settings-screenshot.png")));
    }
};

// TestHome is declared in this .cpp with Q_OBJECT, so the moc output included below is needed for
// it to link.
LQ_PLATFORM_TEST_MAIN(TestHome)

#include "tst_home.moc"
