/*
 * Exercises the shared widgets and the share kit through Qt Test: the icon font and primary button
 * style, solid and rounded colour views, background colours, the image carousel, the intro
 * walkthrough and the share menu. The slots build widgets on the stack or under a host widget.
 * They drive them with synthetic mouse events or direct calls, then check rendered pixels,
 * geometry, visibility and recorded callbacks. The anonymous helpers make single-colour pictures,
 * play one horizontal drag, and collect share outcomes as strings, so one list comparison shows
 * both which listener fired and how many times.
 */
#include "common/PlatformTestMain.h"
#include "platform/share/ShareKit.h"
#include "platform/share/ShareMenu.h"
#include "platform/ui/Application.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/Window.h"
#include "platform/widgets/ButtonStyle.h"
#include "platform/widgets/ColorView.h"
#include "platform/widgets/IconFont.h"
#include "platform/widgets/ImageCarousel.h"
#include "platform/widgets/IntroView.h"

#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {
// Makes a 32×20 picture of one colour, so carousel and intro pages differ by content; no check
// here depends on the size.
QImage solid(QColor c)
{
    QImage i(32, 20, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

// Plays a drag of dx pixels along x from the widget's centre: a press, one move, then a release at
// the end point. The move carries Qt::LeftButton as its held buttons, so a receiver that tests for
// a held button sees a drag. Negative dx drags left, which the carousel and intro treat as going
// to the next page.
void swipe(QWidget *w, int dx)
{
    const QPoint from(w->width() / 2, w->height() / 2);
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(dx, 0)), w->mapToGlobal(QPointF(from + QPoint(dx, 0))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QTest::mouseRelease(w, Qt::LeftButton, {}, from + QPoint(dx, 0));
}

// Records share outcomes in arrival order, so a test can check which listener fired and that no
// second one did. The lambdas capture this, so an Outcomes must outlive any menu that may still
// call back.
struct Outcomes {
    QStringList events;
    platform::ShareListeners listeners()
    {
        // A failure is recorded as "failure <code> <message>", and the tests match only its
        // prefix, so the message text is left open.
        return {[this] { events << QStringLiteral("cancel"); },
                [this](int code, const QString &message) { events << QStringLiteral("failure %1 %2").arg(code).arg(message); },
                [this](const platform::ShareResult &r) { events << QStringLiteral("result ") + r.platformId; }};
    }
};
} // namespace

class TestWidgets : public QObject
{
    Q_OBJECT
private slots:
    void iconFontLoadsOnceAndStylesPrimaryButtons()
    {
        QVERIFY2(platform::IconFont::isAvailable(), qPrintable(platform::IconFont::fontPath()));
        // Two calls must return the same family name; a name that changed between calls would fail
        // here.
        QCOMPARE(platform::IconFont::family(), platform::IconFont::family());
        // glyph maps a code point straight to a one-character string; the next check confirms that
        // the loaded font really contains that character at size 20.
        QCOMPARE(platform::IconFont::glyph(0xf002), QString(QChar(0xf002)));
        QVERIFY(QFontMetrics(platform::IconFont::font(20)).inFont(QChar(0xf002)));
        QPushButton b(QStringLiteral("查询"));
        b.setFont(platform::boldSystemFontOfSize(20));
        platform::applyPrimaryButtonStyle(&b);
        // The style puts the icon family first. The pixel size and weight still come from the font
        // set just before, as the next two checks require.
        QCOMPARE(b.font().families().first(), platform::IconFont::family());
        QCOMPARE(QFontInfo(b.font()).pixelSize(), 20);
        QVERIFY(b.font().bold());
        // A button left at the default font keeps the size it is drawn at.
        QPushButton plain(QStringLiteral("查询"));
        // The size is measured before styling, so the comparison shows that the style kept
        // whatever default size the button already had.
        const int drawnSize = QFontInfo(plain.font()).pixelSize();
        platform::applyPrimaryButtonStyle(&plain);
        QCOMPARE(QFontInfo(plain.font()).pixelSize(), drawnSize);
        // The style sheet leaves the size to the font.
        QVERIFY(!b.styleSheet().contains(QStringLiteral("font")));
        // The two colours are matched as literal rgb() text, so any change in how the style sheet
        // writes colours breaks these checks.
        QVERIFY(b.styleSheet().contains(QStringLiteral("rgb(66,139,202)")));
        QVERIFY(b.styleSheet().contains(QStringLiteral("rgb(51,119,172)")));
    }

    // Radius 0 must fill the corner pixel; radius 10 must leave it transparent because the rounded
    // outline cuts it off.
    void colourViewsFillTheirBounds_data()
    {
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<bool>("cornerFilled");
        QTest::newRow("square") << qreal(0) << true;
        QTest::newRow("rounded") << qreal(10) << false;
    }

    void colourViewsFillTheirBounds()
    {
        QFETCH(qreal, radius);
        QFETCH(bool, cornerFilled);
        const QColor red(0xff, 0x55, 0x34);
        platform::ColorView view(red, radius);
        view.resize(50, 50);
        // The view is rendered into a transparent ARGB image, so unpainted pixels stay transparent
        // and can be told apart from painted ones.
        QImage shown(view.size(), QImage::Format_ARGB32);
        shown.fill(Qt::transparent);
        view.render(&shown, {}, {}, QWidget::RenderFlags());
        QCOMPARE(shown.pixelColor(25, 25), red);
        QCOMPARE(shown.pixelColor(25, 0), red);   // edges are straight between the corners
        // (0,0) and (49,49) are opposite corners; at radius 10 both lie outside the corner arcs,
        // so they must stay transparent.
        QCOMPARE(shown.pixelColor(0, 0), cornerFilled ? red : QColor(Qt::transparent));
        QCOMPARE(shown.pixelColor(49, 49), cornerFilled ? red : QColor(Qt::transparent));
    }

    // Checks that setBackgroundColor paints a widget's own area under its children, and that a
    // transparent colour lets the parent's colour show through again.
    void backgroundColourFillsBehindChildrenAndTransparentLeavesItClear()
    {
        QWidget host;
        host.resize(40, 40);
        auto *child = new QWidget(&host);
        child->setGeometry(10, 10, 20, 20);
        // Rendering with DrawChildren paints the child over the host, as it appears on screen.
        const auto drawn = [&host](QPoint at) {
            QImage shown(host.size(), QImage::Format_ARGB32);
            shown.fill(Qt::transparent);
            host.render(&shown, {}, {}, QWidget::DrawChildren);
            return shown.pixelColor(at);
        };
        platform::setBackgroundColor(&host, QColor(0xe9, 0xe9, 0xe9));
        // (2,2) lies outside the child at (10,10)–(30,30), so it shows the host's grey.
        QCOMPARE(drawn({2, 2}), QColor(0xe9, 0xe9, 0xe9));
        platform::setBackgroundColor(child, Qt::white);
        QCOMPARE(drawn({20, 20}), QColor(Qt::white));
        platform::setBackgroundColor(child, Qt::transparent);
        // After the child turns transparent, its centre must show the host's grey rather than the
        // earlier white, so the setter has to remove the old fill and not only stop adding one.
        QCOMPARE(drawn({20, 20}), QColor(0xe9, 0xe9, 0xe9));
    }

    // Drives the carousel by drags, by a tap and by its timer, with pages wrapping in both
    // directions.
    void carouselPagesBySwipeTimerAndReportsTaps()
    {
        QWidget host;
        host.resize(320, 200);
        auto *c = new platform::ImageCarousel(QRect(0, 40, 320, 160), &host);
        c->setImages({solid(Qt::red), solid(Qt::green), solid(Qt::blue)});
        QList<int> taps;
        c->setTapHandler([&taps](int i) { taps << i; });
        host.show();
        // With three pictures, auto-scrolling runs once the host is shown, without any call to
        // start it.
        QVERIFY(c->isAutoScrolling());
        QCOMPARE(c->geometry(), QRect(0, 40, 320, 160));

        // An 80-pixel drag left is long enough to advance from page 0 to page 1.
        swipe(c, -80);
        QCOMPARE(c->currentPage(), 1);
        swipe(c, 80);
        swipe(c, 80);   // wraps from the first page to the last
        QCOMPARE(c->currentPage(), 2);
        swipe(c, -20);  // too short: stays
        QCOMPARE(c->currentPage(), 2);
        // A click with no movement counts as a tap and reports the current page, 2, once.
        QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(100, 80));
        QCOMPARE(taps, QList<int>{2});

        // A short interval makes the timer advance from the last page, 2, and wrap to 0;
        // QTRY_COMPARE waits for that to happen.
        c->setAutoScrollInterval(30);
        QTRY_COMPARE(c->currentPage(), 0);
        // An interval of 0 stops auto-scrolling.
        c->setAutoScrollInterval(0);
        QVERIFY(!c->isAutoScrolling());

        // One picture neither scrolls nor pages.
        c->setImages({solid(Qt::red)});
        QVERIFY(!c->isAutoScrolling());
        swipe(c, -80);
        QCOMPARE(c->currentPage(), 0);
    }

    // Walks an intro of three coloured panels. It checks that a swipe before the first panel is
    // refused, that the enter button shows only on the last panel, and that completion runs once
    // before the view deletes itself.
    void introWalksThroughPanelsAndFinishesOnce()
    {
        QWidget host;
        host.resize(320, 568);
        host.show();
        QList<platform::IntroPanel> panels;
        for (QColor col : {Qt::red, Qt::green, Qt::blue})
            panels.append({solid(col), {}, {}});
        // The view is created without a parent; showInView places it in host, as the parentWidget
        // check confirms.
        auto *intro = new platform::IntroView(host.rect(), panels);
        int completions = 0;
        intro->setCompletion([&completions] { ++completions; });
        intro->showInView(&host);
        QPointer<platform::IntroView> alive(intro);
        QCOMPARE(intro->parentWidget(), &host);
        // The enter button stays hidden until the last panel is reached.
        QVERIFY(!intro->enterButton()->isVisible());

        swipe(intro, 80);   // nothing before the first panel
        QCOMPARE(intro->currentPanel(), 0);
        swipe(intro, -80);
        swipe(intro, -80);
        QCOMPARE(intro->currentPanel(), 2);
        QVERIFY(intro->enterButton()->isVisible());
        QTest::mouseClick(intro->enterButton(), Qt::LeftButton);
        // Pressing skip after enter must not run completion a second time, so the count stays at
        // 1.
        QTest::mouseClick(intro->skipButton(), Qt::LeftButton);
        QCOMPARE(completions, 1);
        // The view is expected to delete itself after finishing, and the QPointer turns null when
        // that deletion happens; the test waits for it rather than checking at once.
        QTRY_VERIFY(alive.isNull());

        // Skipping from the first panel ends it as well.
        auto *second = new platform::IntroView(host.rect(), panels);
        second->setCompletion([&completions] { ++completions; });
        second->showInView(&host);
        QTest::mouseClick(second->skipButton(), Qt::LeftButton);
        // completions is shared by both intros, so 2 means the second intro, skipped from its
        // first panel, also finished exactly once.
        QCOMPARE(completions, 2);
    }

    // Opens the share menu four times on one window and checks that each way out reports exactly
    // one outcome. The four ways are a cancel, a platform with an address template, a platform
    // without one, and a URL opener that refuses.
    void shareMenuListsPlatformsAndReportsOneOutcome()
    {
        platform::Window window(QRect(0, 0, 320, 568));
        window.makeKeyAndVisible();
        platform::ShareKit::start();
        // Only sinaweibo gets a template, with {url} and {text} filled from the content; kaixin
        // has none, and choosing it later fails as UnknownPlatform.
        platform::ShareKit::setAddressTemplates(
            {{QStringLiteral("sinaweibo"), QStringLiteral("http://share.example/weibo?url={url}&title={text}")}});
        QList<QUrl> opened;
        // The handler records each URL passed to it and reports success by returning true.
        platform::UrlOpener::setHandler([&opened](const QUrl &u) {
            opened << u;
            return true;
        });
        const platform::ShareContent content{QStringLiteral("http://site.example/"), QStringLiteral("标题"),
                                             QStringLiteral("说明&x=1")};
        const QStringList ids{QStringLiteral("sms"), QStringLiteral("sinaweibo"), QStringLiteral("kaixin")};

        Outcomes cancelled;
        platform::ShareMenu *menu = platform::ShareKit::showShareMenu(content, ids, {}, cancelled.listeners());
        QVERIFY(menu);
        // The menu is parented to the window that was made key and visible above.
        QCOMPARE(menu->parentWidget(), &window);
        QCOMPARE(platform::ShareKit::visibleMenu(), menu);
        QCOMPARE(menu->buttonForPlatform(QStringLiteral("sinaweibo"))->text(), QStringLiteral("新浪微博"));
        QCOMPARE(menu->buttonForPlatform(QStringLiteral("sms"))->text(), QStringLiteral("短信"));
        QCOMPARE(menu->buttonForPlatform(QStringLiteral("kaixin"))->text(), QStringLiteral("开心网"));
        QCOMPARE(menu->cancelButton()->text(), QStringLiteral("取消"));
        QTest::mouseClick(menu->cancelButton(), Qt::LeftButton);
        // Cancel reports one "cancel" event, closes the menu and opens no URL.
        QCOMPARE(cancelled.events, QStringList{QStringLiteral("cancel")});
        QVERIFY(!platform::ShareKit::visibleMenu());
        QVERIFY(opened.isEmpty());

        Outcomes chosen;
        menu = platform::ShareKit::showShareMenu(content, ids, {}, chosen.listeners());
        QTest::mouseClick(menu->buttonForPlatform(QStringLiteral("sinaweibo")), Qt::LeftButton);
        QCOMPARE(chosen.events, QStringList{QStringLiteral("result sinaweibo")});
        QCOMPARE(opened.size(), 1);
        // Shared texts are encoded and cannot add parameters.
        const QUrlQuery q(opened.first());
        QCOMPARE(q.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded), content.url);
        // {text} is filled with the third content field, a space and the URL; the second field
        // does not appear in it.
        QCOMPARE(q.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded),
                 QStringLiteral("说明&x=1 http://site.example/"));
        QVERIFY(!q.hasQueryItem(QStringLiteral("x")));

        Outcomes failed;
        menu = platform::ShareKit::showShareMenu(content, ids, {}, failed.listeners());
        QTest::mouseClick(menu->buttonForPlatform(QStringLiteral("kaixin")), Qt::LeftButton);
        QCOMPARE(failed.events.size(), 1);
        // The failure code is matched by prefix, and the rest of the message is not checked.
        QVERIFY(failed.events.first().startsWith(QStringLiteral("failure %1 ").arg(platform::ShareKit::UnknownPlatform)));

        Outcomes refused;
        // An opener that returns false turns the choice into an OpenFailed failure instead of a
        // result.
        platform::UrlOpener::setHandler([](const QUrl &) { return false; });
        menu = platform::ShareKit::showShareMenu(content, ids, {}, refused.listeners());
        menu->choose(QStringLiteral("sinaweibo"));
        menu->cancel();   // already closed: no second outcome
        QCOMPARE(refused.events.size(), 1);
        QVERIFY(refused.events.first().startsWith(QStringLiteral("failure %1 ").arg(platform::ShareKit::OpenFailed)));
        // The handler is cleared because it captured the local list opened, which goes out of
        // scope at the end of this slot.
        platform::UrlOpener::setHandler({});
    }
};

LQ_PLATFORM_TEST_MAIN(TestWidgets)

#include "tst_widgets.moc"
