/*
 * Checks the alert box inside a real key window. Each test builds an AlertView with a delegate, a
 * cancel title and other titles, shows it, then taps it with a mouse click sent through the window
 * or with tapButton. A Recorder delegate logs each tap, including whether the alert was still in
 * AlertView::visibleAlerts at that moment. init makes a new 320×568 key window for each test, and
 * cleanup destroys it and waits for the static list to empty, so each test starts with no alert
 * listed. The cases cover button order and indices, stacking, repeated taps, delegates that show
 * another alert or are already gone, focus of a field being edited underneath, showing before any
 * key window exists, and drawing title and message as plain characters.
 */
#include "common/PlatformTestMain.h"

#include "common/PlainTexts.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"
#include "platform/ui/Window.h"

#include <QLabel>
#include <QPushButton>

using platform::AlertView;

namespace {

// One delegate call as seen while it happened: the alert's title and tag, the index passed in, and
// whether the alert was still listed as visible.
struct Tap {
    QString title;
    int tag;
    int index;
    bool stillListed;
};

// Delegate that appends one Tap per call. onTap, when set, runs after the record is taken, so a
// test can act from inside the callback, as delegateMayShowAnotherAlert does.
class Recorder : public QObject, public platform::AlertViewDelegate
{
public:
    void clickedButtonAtIndex(AlertView *alert, int index) override
    {
        // stillListed is read during the callback, so it shows whether the alert was taken off the
        // list before the delegate heard of the tap.
        taps << Tap{alert->title(), alert->tag(), index, AlertView::visibleAlerts().contains(alert)};
        if (onTap)
            onTap(alert, index);
    }
    QList<Tap> taps;
    std::function<void(AlertView *, int)> onTap;
};

} // namespace

class TestAlertView : public QObject
{
    Q_OBJECT
private slots:
    // The window is made key and visible before any alert is shown. Alerts shown afterwards are
    // parented to it, as buttonsAndDelegateIndices checks.
    void init()
    {
        m_window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The window goes first, then the wait requires the shared static list to be empty.
        // Several tests compare that list exactly, so an alert left behind would break the next
        // test.
        m_window.reset();
        QTRY_VERIFY(AlertView::visibleAlerts().isEmpty());
    }

    // Each row gives a cancel title, other titles, the expected button order and the index tapped.
    // The cancel button comes first when one is given, so "three stacked" lists c, a, b and
    // tapping index 2 hits "b". "no cancel" passes a null QString and keeps only the others.
    void buttonsAndDelegateIndices_data()
    {
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("tapped");

        QTest::newRow("one button") << QStringLiteral("确定") << QStringList()
                                    << QStringList{QStringLiteral("确定")} << 0;
        QTest::newRow("cancel of two") << QStringLiteral("取消") << QStringList{QStringLiteral("更新")}
                                       << QStringList{QStringLiteral("取消"), QStringLiteral("更新")} << 0;
        QTest::newRow("other of two") << QStringLiteral("取消") << QStringList{QStringLiteral("更新")}
                                      << QStringList{QStringLiteral("取消"), QStringLiteral("更新")} << 1;
        QTest::newRow("no cancel") << QString() << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                   << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 1;
        QTest::newRow("three stacked") << QStringLiteral("c") << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                       << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}
                                       << 2;
    }

    void buttonsAndDelegateIndices()
    {
        QFETCH(QString, cancel);
        QFETCH(QStringList, others);
        QFETCH(QStringList, titles);
        QFETCH(int, tapped);

        // The alert is created on the heap with no parent given. guard lets the test see it
        // deleted after dismissal.
        Recorder recorder;
        auto *alert = new AlertView(QStringLiteral("错误提示:"), QStringLiteral("请输入发票代码"), &recorder, cancel, others);
        alert->setTag(10000);
        alert->show();
        QPointer<AlertView> guard(alert);
        QCOMPARE(alert->buttonTitles(), titles);
        // With a cancel title such as "确定", the cancel index is 0. In "no cancel" the title is a
        // null QString, so isNull holds and -1 is expected.
        QCOMPARE(alert->cancelButtonIndex(), cancel.isNull() ? -1 : 0);
        QCOMPARE(AlertView::visibleAlerts(), QList<AlertView *>{alert});
        QCOMPARE(alert->parentWidget(), m_window.get());
        // The tag set above makes the alert findable by tag from the window.
        QCOMPARE(platform::viewWithTag(m_window.get(), 10000), alert);
        QSignalSpy clicked(alert, &AlertView::buttonClicked);

        // A real click on the button, through the window.
        QPushButton *button = alert->button(tapped);
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), titles.at(tapped));
        // The click is sent to the window handle at the button's centre, mapped into window
        // coordinates. It therefore has to pass through whatever the alert lays over the window
        // before it reaches the button.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                          button->mapTo(m_window.get(), button->rect().center()));

        QCOMPARE(recorder.taps.size(), 1);
        QCOMPARE(recorder.taps.first().index, tapped);
        QCOMPARE(recorder.taps.first().tag, 10000);
        QVERIFY2(!recorder.taps.first().stillListed, "dismissed before the delegate hears of it");
        QCOMPARE(clicked.size(), 1);
        QCOMPARE(clicked.first().first().toInt(), tapped);
        // After the click the list is already empty. The alert is deleted later, which QTRY waits
        // for through the QPointer, and the delegate still has exactly one tap once that has
        // happened.
        QVERIFY(AlertView::visibleAlerts().isEmpty());
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(recorder.taps.size(), 1);
    }

    void newestInFrontAndScreensBelowGetNoInput()
    {
        // A full-window button pushed under everything stands for the screen beneath. Its clicked
        // spy must stay at zero.
        auto *below = new QPushButton(QStringLiteral("below"), m_window.get());
        below->setGeometry(0, 0, 320, 568);
        below->show();
        below->lower();
        QSignalSpy belowClicked(below, &QPushButton::clicked);

        Recorder recorder;
        auto *first = new AlertView(QStringLiteral("one"), QString(), &recorder, QStringLiteral("确定"), {});
        first->show();
        auto *second = new AlertView(QStringLiteral("two"), QString(), &recorder, QStringLiteral("确定"), {});
        second->show();
        // visibleAlerts keeps show order, oldest first. The window centre (160, 284) must belong
        // to the second alert, the newest.
        QCOMPARE(AlertView::visibleAlerts(), (QList<AlertView *>{first, second}));
        QCOMPARE(m_window->childAt(QPoint(160, 284))->window(), m_window.get());
        QVERIFY(second->isAncestorOf(m_window->childAt(QPoint(160, 284)))
                || m_window->childAt(QPoint(160, 284)) == second);

        // A click outside the boxes lands on the overlay, not on the screen below.
        QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(belowClicked.size(), 0);
        QVERIFY(recorder.taps.isEmpty());

        // tapButton drives the same path as a click. Taking the newest first leaves only the first
        // listed, so the two taps are recorded in reverse show order.
        second->tapButton(0);
        QCOMPARE(AlertView::visibleAlerts(), QList<AlertView *>{first});
        first->tapButton(0);
        QCOMPARE(recorder.taps.size(), 2);
        QCOMPARE(recorder.taps.at(0).title, QStringLiteral("two"));
        QCOMPARE(recorder.taps.at(1).title, QStringLiteral("one"));
    }

    void tapsAfterTheFirstAreIgnored()
    {
        Recorder recorder;
        auto *alert = new AlertView(QStringLiteral("t"), QStringLiteral("m"), &recorder, QStringLiteral("确定"), {});
        alert->show();
        // Only the first tap counts. A repeat on the same index and a tap on index 5, which has no
        // button, add no delegate call.
        alert->tapButton(0);
        alert->tapButton(0);
        alert->tapButton(5);
        QCOMPARE(recorder.taps.size(), 1);
    }

    void delegateMayShowAnotherAlert()
    {
        Recorder recorder;
        AlertView *followUp = nullptr;
        // The follow-up alert is created inside the delegate call, while the first alert is being
        // dismissed. Afterwards it must be the only listed alert, so removing the first must leave
        // it in place.
        recorder.onTap = [&](AlertView *, int) {
            followUp = new AlertView(QStringLiteral("next"), QString(), &recorder, QStringLiteral("确定"), {});
            followUp->show();
        };
        auto *alert = new AlertView(QStringLiteral("first"), QString(), &recorder, QStringLiteral("确定"), {});
        alert->show();
        alert->tapButton(0);
        QVERIFY(followUp);
        QCOMPARE(AlertView::visibleAlerts(), QList<AlertView *>{followUp});
        // Cleared before the second tap so that tap does not open a third alert.
        recorder.onTap = nullptr;
        followUp->tapButton(0);
        QCOMPARE(recorder.taps.size(), 2);
    }

    void delegateGoneBeforeTheTap()
    {
        // The delegate is destroyed while the alert still refers to it. The test requires only
        // that the tap still emits buttonClicked once and empties the list.
        auto recorder = std::make_unique<Recorder>();
        auto *alert = new AlertView(QStringLiteral("t"), QString(), recorder.get(), QStringLiteral("确定"), {});
        alert->show();
        QSignalSpy clicked(alert, &AlertView::buttonClicked);
        recorder.reset();
        alert->tapButton(0);
        QCOMPARE(clicked.size(), 1);
        QVERIFY(AlertView::visibleAlerts().isEmpty());
    }

    // An input check's alert over a field that is being edited.
    void theFieldBelowKeepsEditing()
    {
        // Records begin and end of editing for both fields. The list is cleared once the first
        // field has focus, so only what the alert causes is compared.
        struct Editing : platform::TextFieldDelegate {
            void textFieldDidBeginEditing(platform::TextField *) override { events << QStringLiteral("begin"); }
            void textFieldDidEndEditing(platform::TextField *) override { events << QStringLiteral("end"); }
            QStringList events;
        } editing;
        auto *field = new platform::TextField(QRect(10, 10, 300, 40), m_window.get());
        auto *next = new platform::TextField(QRect(10, 60, 300, 40), m_window.get());
        field->setDelegate(&editing);
        next->setDelegate(&editing);
        next->setText(QStringLiteral("kept"));
        // The second field clears itself when editing begins. If dismissing the alert moved focus
        // to it, "kept" would be lost, which the check after the tap rules out.
        next->setClearsOnBeginEditing(true);
        field->show();
        next->show();
        m_window->activateWindow();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        editing.events.clear();

        auto *alert = new AlertView(QStringLiteral("错误提示:"), QStringLiteral("请输入发票号码"), nullptr,
                                    QStringLiteral("确定"), {});
        alert->show();
        // The shown alert takes focus, so the typed "x" must not reach the field. After the tap,
        // focus must return to the same field without any begin or end event.
        QVERIFY(alert->hasFocus());
        QTest::keyClicks(m_window.get(), QStringLiteral("x"));
        QCOMPARE(field->text(), QString());
        alert->tapButton(0);
        QVERIFY(field->hasFocus());
        QCOMPARE(next->text(), QStringLiteral("kept"));
        QCOMPARE(editing.events, QStringList());
    }

    // A screen that loads before its window is made key may already raise an alert.
    void shownBeforeTheWindowIsKey()
    {
        // With no window at all, keyWindow is null when the alert is shown. The alert is still
        // listed at once, and once a new window is made key it moves onto that window and covers
        // all of it.
        m_window.reset();
        QVERIFY(!platform::Window::keyWindow());
        auto *alert = new AlertView(QStringLiteral("更新"), QStringLiteral("有新的版本更新，是否前往更新？"), nullptr,
                                    QStringLiteral("关闭"), {QStringLiteral("更新")});
        alert->show();
        QCOMPARE(AlertView::visibleAlerts(), QList<AlertView *>{alert});
        m_window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        m_window->makeKeyAndVisible();
        QTRY_COMPARE(alert->parentWidget(), m_window.get());
        QVERIFY(alert->isVisible());
        QCOMPARE(alert->geometry(), m_window->rect());
        // Closing it lets cleanup find the list empty. The other single-alert tests end the same
        // way.
        alert->tapButton(1);
    }

    void emptyTitleShowsMessageOnly()
    {
        // A null title hides the title label entirely while the message label still shows its
        // text. Both labels are found by objectName.
        auto *alert = new AlertView(QString(), QStringLiteral("您尚末登录，请先登录"), nullptr, QStringLiteral("确定"), {});
        alert->show();
        auto *title = alert->findChild<QLabel *>(QStringLiteral("alertTitle"));
        auto *message = alert->findChild<QLabel *>(QStringLiteral("alertMessage"));
        QVERIFY(title && message);
        QVERIFY(!title->isVisible());
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("您尚末登录，请先登录"));
        alert->tapButton(0);
    }

    // A message from a server or a page is shown as its characters, and the box is as tall as
    // what is drawn.
    void titleAndMessageAreDrawnAsTheirCharacters_data() { plaintexts::addMarkupRows(); }

    void titleAndMessageAreDrawnAsTheirCharacters()
    {
        QFETCH(QString, text);
        // Each markup row is used as the title and, after a fixed prefix, as the message.
        const QString message = QStringLiteral("登录失败：") + text;
        auto *alert = new AlertView(text, message, nullptr, QStringLiteral("确定"), {});
        alert->show();
        QTRY_VERIFY(alert->isVisible());
        for (const auto &[name, shown] :
             {std::pair{QStringLiteral("alertTitle"), text}, std::pair{QStringLiteral("alertMessage"), message}}) {
            auto *label = alert->findChild<QLabel *>(name);
            QVERIFY(label && label->isVisible());
            // An empty result is required. A non-empty one is printed after the label's name.
            const QString difference = plaintexts::differenceFromPlain(*label, shown);
            QVERIFY2(difference.isEmpty(), qPrintable(name + QLatin1Char(' ') + difference));
            // The height the label needs at its current width must not exceed the height it has,
            // so no drawn line is cut off.
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        }
        alert->tapButton(0);
    }

private:
    // Created in init and released in cleanup. shownBeforeTheWindowIsKey releases it early and
    // creates it again.
    std::unique_ptr<platform::Window> m_window;
};

LQ_PLATFORM_TEST_MAIN(TestAlertView)

#include "tst_alertview.moc"
