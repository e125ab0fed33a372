/*
 * Checks ProgressHUD as an overlay on a plain 320×504 widget holding one button. A HUD is added
 * with showHUDAddedTo and looked up with HUDForView. When it is hidden, at once or after a delay,
 * it reports through its delegate and the wasHidden signal. Watcher records each hidden HUD and
 * whether it still had a parent at that moment. The overlay must swallow clicks and follow the
 * view's size, a later hide or show must replace a pending hide, each hide must be reported once,
 * and hideHUDForView must remove the newest HUD first.
 */
#include "common/PlatformTestMain.h"

#include "platform/hud/ProgressHUD.h"

#include <QLabel>
#include <QPushButton>

using platform::ProgressHUD;

namespace {

class Watcher : public QObject, public platform::HUDDelegate
{
public:
    // stillInView tells whether the HUD had already been taken off its view when the delegate
    // heard of the hide.
    void hudWasHidden(ProgressHUD *hud) override
    {
        hidden << hud;
        stillInView << (hud->parentWidget() != nullptr);
    }
    QList<ProgressHUD *> hidden;
    QList<bool> stillInView;
};

} // namespace

class TestProgressHUD : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_view = std::make_unique<QWidget>();
        m_view->resize(320, 504);
        m_button = new QPushButton(QStringLiteral("send"), m_view.get());
        m_button->setGeometry(10, 10, 300, 40);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup() { m_view.reset(); }

    void coversTheViewAndTakesItsTaps()
    {
        QSignalSpy clicked(m_button, &QPushButton::clicked);
        // (160, 30) lies inside the button, which spans 10..310 by 10..50. With the HUD up, the
        // click count must stay 0.
        ProgressHUD *hud = ProgressHUD::showHUDAddedTo(m_view.get(), false);
        hud->setColor(QColor::fromRgbF(0.23f, 0.5f, 0.82f, 0.9f));
        hud->setDimBackground(true);
        QVERIFY(hud->isShown());
        QCOMPARE(hud->geometry(), m_view->rect());
        QCOMPARE(ProgressHUD::HUDForView(m_view.get()), hud);
        QTest::mouseClick(m_view->windowHandle(), Qt::LeftButton, {}, QPoint(160, 30));
        QCOMPARE(clicked.size(), 0);

        // It follows the view's size and stays above views added later.
        m_view->resize(320, 400);
        // The HUD follows a resize of the view at once. A label added later must not end up above
        // it, and QTRY allows for the HUD restacking itself after an event.
        QCOMPARE(hud->geometry(), QRect(0, 0, 320, 400));
        auto *late = new QLabel(QStringLiteral("late"), m_view.get());
        late->show();
        QTRY_COMPARE(m_view->childAt(QPoint(160, 200)), hud);

        hud->hide(false);
        QVERIFY(!hud->isShown());
        QTest::mouseClick(m_view->windowHandle(), Qt::LeftButton, {}, QPoint(160, 30));
        // Once hidden, the same click reaches the button.
        QCOMPARE(clicked.size(), 1);
    }

    void delayedHideReportsOnce()
    {
        Watcher watcher;
        QPointer<ProgressHUD> hud = ProgressHUD::showHUDAddedTo(m_view.get(), true);
        hud->setDelegate(&watcher);
        // With removal on hide, the delayed hide is reported once, with the HUD already off the
        // view and no longer found by HUDForView. Until the delay ends it stays shown with a hide
        // pending.
        hud->setRemoveFromSuperViewOnHide(true);
        QSignalSpy hidden(hud.data(), &ProgressHUD::wasHidden);
        hud->hide(true, 0.2);
        QVERIFY(hud->isShown());
        QVERIFY(hud->hasPendingHide());
        QTRY_COMPARE(watcher.hidden.size(), 1);
        QCOMPARE(hidden.size(), 1);
        QCOMPARE(watcher.stillInView, QList<bool>{false});
        QCOMPARE(ProgressHUD::HUDForView(m_view.get()), nullptr);
        // Another hide after removal must add no second report. The QPointer clears once the HUD
        // is deleted.
        if (hud)
            hud->hide(false);
        QTRY_VERIFY(hud.isNull());
        QCOMPARE(watcher.hidden.size(), 1);
    }

    void laterHideOrShowReplacesAPendingHide()
    {
        Watcher watcher;
        ProgressHUD *hud = ProgressHUD::showHUDAddedTo(m_view.get(), false);
        hud->setDelegate(&watcher);

        // A tip's 3-second hide is replaced by the check-mark's shorter one.
        hud->hide(true, 3.0);
        // The later 0.1-second hide replaces the 3-second one, so exactly one report arrives
        // within 2 seconds.
        hud->hide(true, 0.1);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.hidden.size(), 1, 2000);

        hud->show(false);
        hud->hide(false, 0.1);
        // The show cancels the pending hide. 300 ms later, well past its 0.1 seconds, the HUD is
        // still shown and no new report has come.
        hud->show(false);
        QVERIFY(!hud->hasPendingHide());
        QTest::qWait(300);
        QVERIFY(hud->isShown());
        QCOMPARE(watcher.hidden.size(), 1);
    }

    void showDuringFadeOutKeepsItUp()
    {
        Watcher watcher;
        ProgressHUD *hud = ProgressHUD::showHUDAddedTo(m_view.get(), false);
        hud->setDelegate(&watcher);
        // An animated hide makes isShown false at once. Showing again during the fade must keep
        // the HUD up and visible with no report, and two hides in a row afterwards are reported
        // once.
        hud->hide(true);
        QVERIFY(!hud->isShown());
        hud->show(false);
        QTest::qWait(500);
        QVERIFY(hud->isShown());
        QVERIFY(hud->isVisible());
        QVERIFY(watcher.hidden.isEmpty());
        hud->hide(true);
        hud->hide(true);
        QTRY_COMPARE(watcher.hidden.size(), 1);
        QTest::qWait(400);
        QCOMPARE(watcher.hidden.size(), 1);
    }

    // The error tip turned into the check-mark: red box, text and image together.
    void textTipWithCustomView()
    {
        ProgressHUD *hud = ProgressHUD::showHUDAddedTo(m_view.get(), false);
        hud->setMode(ProgressHUD::Mode::Text);
        hud->setColor(Qt::red);
        hud->setLabelText(QStringLiteral("网络请求出错！"));
        hud->setMargin(10);
        // In text mode the box is the label font's line height plus the margin above and below.
        // With margin 10 that is the line height plus 20.
        const QRect textBox = hud->boxRect();

        QVERIFY(textBox.width() > 2 * 10);
        QCOMPARE(textBox.height(), QFontMetrics(hud->labelFont()).height() + 20);

        QPixmap mark(37, 37);
        mark.fill(Qt::white);
        auto *image = new QLabel;
        image->setPixmap(mark);
        QPointer<QLabel> guard(image);
        // The custom view becomes a child of the HUD and is shown. Text and colour survive the
        // mode change, and the box grows by more than the 37-pixel image.
        hud->setCustomView(image);
        hud->setMode(ProgressHUD::Mode::CustomView);
        QCOMPARE(image->parentWidget(), hud);
        QVERIFY(image->isVisible());
        QVERIFY(hud->boxRect().height() > textBox.height() + 37);
        QCOMPARE(hud->labelText(), QStringLiteral("网络请求出错！"));
        QCOMPARE(hud->color(), QColor(Qt::red));
        const QImage shot = hud->grab().toImage();
        // A pixel 3 in from the box's left edge at its vertical centre must be the colour set, red
        // here.
        QCOMPARE(QColor(shot.pixel(hud->boxRect().left() + 3, hud->boxRect().center().y())), QColor(Qt::red));

        hud->removeFromSuperview();
        QTRY_VERIFY(guard.isNull());   // the overlay took the view with it
    }

    void delegateGoneBeforeTheHide()
    {
        auto watcher = std::make_unique<Watcher>();
        ProgressHUD *hud = ProgressHUD::showHUDAddedTo(m_view.get(), false);
        hud->setDelegate(watcher.get());
        // The delegate is destroyed before the hide. The test requires only that wasHidden still
        // fires once.
        watcher.reset();
        QSignalSpy hidden(hud, &ProgressHUD::wasHidden);
        hud->hide(false);
        QCOMPARE(hidden.size(), 1);
    }

    void hideHUDForViewRemovesTheNewest()
    {
        ProgressHUD *first = ProgressHUD::showHUDAddedTo(m_view.get(), false);
        ProgressHUD *second = ProgressHUD::showHUDAddedTo(m_view.get(), false);
        QCOMPARE(ProgressHUD::HUDForView(m_view.get()), second);
        // Returns true when a HUD was found and removes the newest one. The older HUD is then the
        // one found, and it is still shown.
        QVERIFY(ProgressHUD::hideHUDForView(m_view.get(), false));
        QCOMPARE(ProgressHUD::HUDForView(m_view.get()), first);
        QVERIFY(first->isShown());
    }

private:
    // Replaced for each test. Its destruction in cleanup also takes any HUDs still added to it.
    std::unique_ptr<QWidget> m_view;
    QPushButton *m_button = nullptr;
};

LQ_PLATFORM_TEST_MAIN(TestProgressHUD)

#include "tst_progresshud.moc"
