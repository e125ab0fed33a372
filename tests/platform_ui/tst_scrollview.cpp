/*
 * Drives a ScrollView through its public calls and synthetic mouse input, then checks the content
 * offset, emitted signals and rendered pixels. Each case shows its view and waits for exposure
 * first, since focus, grabbing and mouse delivery need a mapped window. The offset is clamped on
 * each axis to content size minus view size, never below zero, and paging settles on whole
 * multiples of the view width.
 */
#include "common/PlatformTestMain.h"

#include "platform/ui/Animations.h"
#include "platform/ui/ScrollView.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>

using platform::ScrollView;

class TestScrollView : public QObject
{
    Q_OBJECT
private slots:
    void hidingTheFocusedControlDoesNotScroll()
    {
        ScrollView scroll(QRect(0, 0, 320, 504), nullptr);
        scroll.setContentSize(QSizeF(320, 1200));
        auto *top = new QLineEdit;
        top->setGeometry(10, 10, 300, 40);
        auto *far = new QLineEdit;
        far->setGeometry(10, 1100, 300, 40);
        scroll.addSubview(top);
        scroll.addSubview(far);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        // The window must be active for setFocus to give real focus; hiding the focused field then
        // makes Qt pass focus elsewhere, and the view must not scroll to wherever it lands.
        scroll.activateWindow();
        top->setFocus();
        top->hide();
        QCOMPARE(scroll.contentOffset(), QPointF(0, 0));
    }

    void contentSizeBoundsTheOffset()
    {
        ScrollView scroll(QRect(0, 0, 320, 504), nullptr);
        scroll.setContentSize(QSizeF(320, 700));
        auto *label = new QLabel(QStringLiteral("row 10"));
        label->setGeometry(10, 660, 300, 40);
        scroll.addSubview(label);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        QCOMPARE(label->parentWidget(), scroll.contentView());
        QCOMPARE(label->pos(), QPoint(10, 660));
        // The largest offset is content minus view on each axis: width 320 − 320 = 0, height 700 −
        // 504 = 196.
        QCOMPARE(scroll.maximumContentOffset(), QPointF(0, 196));

        QSignalSpy scrolled(&scroll, &ScrollView::didScroll);
        scroll.setContentOffset(QPointF(50, 1000));
        // Both axes are clamped, x 50 to 0 and y 1000 to 196, and the clamped move still emits
        // didScroll exactly once.
        QCOMPARE(scroll.contentOffset(), QPointF(0, 196));
        QCOMPARE(scrolled.size(), 1);
        // Subviews keep their content coordinates while the content view moves up by the offset,
        // so the label at 660 appears at 464 in the view.
        QCOMPARE(label->mapTo(&scroll, QPoint(0, 0)), QPoint(10, 660 - 196));

        scroll.setContentOffset(QPointF(0, 0));
        scroll.scrollRectToVisible(QRectF(10, 660, 300, 40), false);
        // The rect lies below the visible 0–504, so the view scrolls just far enough to show its
        // bottom edge: 700 − 504 = 196.
        QCOMPARE(scroll.contentOffset(), QPointF(0, 700 - 504));
        scroll.scrollRectToVisible(QRectF(10, 100, 300, 40), false);
        // Now the rect lies above the visible 196–700, so its top edge is aligned with the view's
        // top instead.
        QCOMPARE(scroll.contentOffset(), QPointF(0, 100));

        // Smaller content than the view: nothing to scroll, but the subviews still show.
        scroll.setContentSize(QSizeF(320, 300));
        QCOMPARE(scroll.maximumContentOffset(), QPointF(0, 0));
        QVERIFY(label->isVisible());
    }

    void backgroundColourFillsTheView()
    {
        QWidget parent;
        parent.resize(320, 200);
        parent.setAutoFillBackground(true);
        QPalette p = parent.palette();
        p.setColor(QPalette::Window, Qt::red);
        parent.setPalette(p);
        auto *scroll = new ScrollView(QRect(0, 0, 320, 200), &parent);
        scroll->setContentSize(QSizeF(320, 100));
        scroll->setBackgroundColor(QColor(239, 239, 244));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QImage shot = parent.grab().toImage();
        // The content is only 100 high, so y 150 lies below it but inside the view; the colour
        // must fill the whole view, not just the content.
        QCOMPARE(QColor(shot.pixel(10, 150)), QColor(239, 239, 244));
        scroll->setBackgroundColor(Qt::transparent);
        shot = parent.grab().toImage();
        QCOMPARE(QColor(shot.pixel(10, 150)), QColor(Qt::red));
    }

    void draggingAndPaging()
    {
        ScrollView scroll(QRect(0, 0, 320, 200), nullptr);
        scroll.setContentSize(QSizeF(3 * 320, 200));
        scroll.setPagingEnabled(true);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        QSignalSpy pages(&scroll, &ScrollView::pageChanged);
        QWindow *window = scroll.windowHandle();

        // Dragged 200 points left: past half a page, so it settles on page 1.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(280, 100));
        for (int x = 260; x >= 80; x -= 20)
            QTest::mouseMove(window, QPoint(x, 100));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(80, 100));
        // Half a page is 160 and this drag covers 200, so the view settles one page on at x 320;
        // the settling may be animated, hence the retrying compare.
        QTRY_COMPARE(scroll.contentOffset(), QPointF(320, 0));
        QCOMPARE(scroll.currentPage(), 1);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pages.first().first().toInt(), 1);

        // Less than half a page back stays on page 1.
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(100, 100));
        for (int x = 120; x <= 200; x += 20)
            QTest::mouseMove(window, QPoint(x, 100));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 100));
        QTRY_COMPARE(scroll.contentOffset(), QPointF(320, 0));
        // The 100-point drag back is under 160, so the offset returns to 320 and no second
        // pageChanged is emitted.
        QCOMPARE(pages.size(), 1);

        scroll.setScrollEnabled(false);
        QTest::mousePress(window, Qt::LeftButton, {}, QPoint(280, 100));
        QTest::mouseMove(window, QPoint(20, 100));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(20, 100));
        // With scrolling disabled a 260-point drag leaves the offset unchanged at once, with no
        // waiting.
        QCOMPARE(scroll.contentOffset(), QPointF(320, 0));
    }

    void fadeTransitionEndsFullyShown()
    {
        QLabel icon(QStringLiteral("icon"));
        icon.show();
        QVERIFY(QTest::qWaitForWindowExposed(&icon));
        platform::fadeTransition(&icon, 0.3);
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(icon.graphicsEffect());
        QVERIFY(effect);
        // The first call installs an opacity effect that starts below half opacity.
        QVERIFY(effect->opacity() < 0.5);
        // A second change while the first fades replaces the running fade.
        platform::fadeTransition(&icon, 0.3);
        // Once the fade ends the effect is removed, so the icon is drawn without it.
        QTRY_VERIFY(!icon.graphicsEffect());
    }
};

LQ_PLATFORM_TEST_MAIN(TestScrollView)

#include "tst_scrollview.moc"
