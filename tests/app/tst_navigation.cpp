/*
 * Tests a navigation controller's pushes and pops and the order of the appearance callbacks its
 * screens receive, including screens that push or pop from inside those callbacks. Each Probe logs
 * its steps as "name:step" entries into the shared g_calls list, which init clears before every
 * slot, and can run one armed action when a chosen appearance step fires. appearanceFault replays
 * that log through a per-screen state machine to find a step that breaks the order. ProbeStack
 * builds a shown window whose stack holds probes, and its checkSettled asserts that only the top
 * screen is shown and has appeared and that the whole log is sound.
 */
#include "common/LifecycleProbe.h"
#include "common/PlatformTestMain.h"
#include "common/ShownScreens.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewTags.h"
#include "platform/ui/Window.h"

#include <QPushButton>
#include <QtTest>

#include <functional>

namespace {
// Every Probe appends here through LifecycleProbe; because init clears it only once per slot,
// checkSettled judges every entry the slot produced, not just those from the last action.
QStringList g_calls;

// Logs its steps; may run an action once from one of its appearance callbacks.
class Probe : public LifecycleProbe
{
public:
    // Picks which callback fires the armed action; there is no hook for didDisappear.
    enum class Step { WillAppear, DidAppear, WillDisappear };

    // The object name carries the probe's name so that a failing QVERIFY2 in checkSettled can say
    // which screen was wrong.
    explicit Probe(const QString &name) : LifecycleProbe(name, g_calls) { setObjectName(name); }
    // Arms one action for one step; a second call replaces both the step and the action.
    void onNext(Step step, std::function<void()> action)
    {
        m_step = step;
        m_action = std::move(action);
    }

protected:
    void viewWillAppear(bool animated) override
    {
        LifecycleProbe::viewWillAppear(animated);
        run(Step::WillAppear);
    }
    void viewDidAppear(bool animated) override
    {
        LifecycleProbe::viewDidAppear(animated);
        run(Step::DidAppear);
    }
    void viewWillDisappear(bool animated) override
    {
        LifecycleProbe::viewWillDisappear(animated);
        run(Step::WillDisappear);
    }

private:
    // Does nothing unless an action is armed and the step matches, so an action armed for
    // WillAppear is ignored by didAppear and willDisappear.
    void run(Step step)
    {
        if (!m_action || step != m_step)
            return;
        // The action is taken out and the member emptied before it runs, so a callback re-entered
        // by the action itself cannot run it twice; a moved-from std::function has an unspecified
        // state, hence the explicit reset.
        const std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        action();
    }

    // Meaningful only while an action is armed.
    Step m_step = Step::WillAppear;
    // Empty means disarmed.
    std::function<void()> m_action;
};

// The first entry of the log that breaks the appearance order, or a screen the log leaves
// between two steps; empty when every screen's steps are sound. A "will" step is followed by
// its "did" step or by the opposite "will" step, never by a second one of its own kind.
QString appearanceFault(const QStringList &log)
{
    // A screen that has no entry yet counts as Disappeared.
    enum State { Disappeared, Appearing, Appeared, Disappearing };
    // For each step, the states it may start from and the state it leads to; any pair not listed
    // is a fault. A willAppear from Disappearing or a willDisappear from Appearing calls off the
    // move in progress, while a did step only completes its own will step. For example,
    // login:willAppear, login:willDisappear, login:didDisappear takes login Disappeared,
    // Appearing, Disappearing, Disappeared, which is sound.
    const QHash<QString, QHash<State, State>> moves{
        {QStringLiteral("willAppear"), {{Disappeared, Appearing}, {Disappearing, Appearing}}},
        {QStringLiteral("didAppear"), {{Appearing, Appeared}}},
        {QStringLiteral("willDisappear"), {{Appeared, Disappearing}, {Appearing, Disappearing}}},
        {QStringLiteral("didDisappear"), {{Disappearing, Disappeared}}},
    };
    QHash<QString, State> states;
    for (const QString &entry : log) {
        // Everything before the first colon is the name and everything after it is the step, so
        // "root:didLoad" gives name "root" and step "didLoad".
        const QString name = entry.section(QLatin1Char(':'), 0, 0);
        const QString step = entry.section(QLatin1Char(':'), 1);
        // Steps with no entry in the table, such as didLoad, leave the state unchanged.
        if (!moves.contains(step))
            continue;
        const State from = states.value(name, Disappeared);
        // A step that is not allowed from the current state, such as a second willAppear while
        // still Appearing, is returned as written in the log.
        if (!moves.value(step).contains(from))
            return entry;
        states[name] = moves.value(step).value(from);
    }
    // A screen still between a will and a did step once the log ends is also a fault; QHash order
    // is arbitrary, so if several are stuck, which one gets reported is not fixed.
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        if (it.value() == Appearing || it.value() == Disappearing)
            return it.key() + QStringLiteral(" left half-way");
    }
    // An empty string means every step was sound; checkSettled compares against QString().
    return {};
}

// A shown window with a stack whose screens are probes.
struct ProbeStack {
    // 320 by 568; checkSettled probes the point (160, 300), which lies inside it.
    platform::Window window{QRect(0, 0, 320, 568)};
    // The root probe is both the bottom of the stack and the first entry of screens.
    std::shared_ptr<Probe> root = std::make_shared<Probe>(QStringLiteral("root"));
    // Handed to the window only in show, so screens pushed earlier get no appearance callbacks
    // until then.
    std::shared_ptr<platform::NavigationController> nav = std::make_shared<platform::NavigationController>(root);
    // Holds every probe built through make, whether or not it is still on the stack, so
    // checkSettled also checks popped and never-shown screens, and the list keeps them alive.
    QList<std::shared_ptr<Probe>> screens{root};

    void show()
    {
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
    }
    // Builds a probe without pushing it, for tests that push it themselves or from a callback.
    std::shared_ptr<Probe> make(const QString &name)
    {
        screens << std::make_shared<Probe>(name);
        return screens.last();
    }
    // Pushes without animation.
    std::shared_ptr<Probe> push(const QString &name)
    {
        auto screen = make(name);
        nav->pushViewController(screen, false);
        return screen;
    }
    // Raw pointers for the shownscreens helpers; the shared pointers in screens keep ownership.
    QList<platform::ViewController *> all() const
    {
        QList<platform::ViewController *> list;
        for (const auto &s : screens)
            list << s.get();
        return list;
    }

    // Exactly the top screen is shown and has appeared; every other one has disappeared; the
    // test's whole log keeps the appearance order.
    void checkSettled(const std::shared_ptr<Probe> &top) const
    {
        QCOMPARE(nav->topViewController(), top.get());
        // Among every probe made, only the top one counts as shown.
        QCOMPARE(shownscreens::shownAmong(all()), QList<platform::ViewController *>{top.get()});
        // The top screen's view is what is drawn at the middle of the window.
        QVERIFY(shownscreens::drawnAt(&window, QPoint(160, 300), top.get()));
        // Screens that were popped or never pushed must also report Disappeared.
        for (const auto &s : screens) {
            const auto expected = s == top ? platform::ViewController::Appearance::Appeared
                                           : platform::ViewController::Appearance::Disappeared;
            QVERIFY2(s->appearance() == expected, qPrintable(s->objectName()));
        }
        // Judges the whole log since init, including entries from setting the stack up.
        QCOMPARE(appearanceFault(g_calls), QString());
    }
};
} // namespace

// Each slot starts with an empty log through init; slots that use ProbeStack end with
// checkSettled.
class TestNavigation : public QObject
{
    Q_OBJECT
private slots:
    void init() { g_calls.clear(); }

    void pushAndPopInPlatformOrder()
    {
        platform::Window window(QRect(0, 0, 320, 568));
        auto root = std::make_shared<Probe>(QStringLiteral("root"));
        auto nav = std::make_shared<platform::NavigationController>(root);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        // On first show the root loads before it appears.
        QCOMPARE(g_calls, QStringList({QStringLiteral("root:didLoad"), QStringLiteral("root:willAppear"),
                                       QStringLiteral("root:didAppear")}));
        g_calls.clear();

        auto next = std::make_shared<Probe>(QStringLiteral("next"));
        nav->pushViewController(next, true);
        // An animated push loads the new screen first, starts both moves, and finishes the old
        // screen's disappearance before the new one's appearance.
        QCOMPARE(g_calls, QStringList({QStringLiteral("next:didLoad"), QStringLiteral("root:willDisappear"),
                                       QStringLiteral("next:willAppear"), QStringLiteral("root:didDisappear"),
                                       QStringLiteral("next:didAppear")}));
        // The pushed screen reports the controller that holds it.
        QCOMPARE(next->navigationController(), nav.get());
        // With two screens on the stack the bar has a back button.
        QVERIFY(nav->navigationBar()->backButton());
        g_calls.clear();

        // The back button pops; the popped screen lives until the event is handled.
        std::weak_ptr<Probe> weak = next;
        // After this the stack holds the only strong reference to next.
        next.reset();
        QTest::mouseClick(nav->navigationBar()->backButton(), Qt::LeftButton);
        // The pop mirrors the push: both will steps, then the old screen's did step before the new
        // one's.
        QCOMPARE(g_calls, QStringList({QStringLiteral("next:willDisappear"), QStringLiteral("root:willAppear"),
                                       QStringLiteral("next:didDisappear"), QStringLiteral("root:didAppear")}));
        // The popped screen is still alive right after the click, and QTRY_VERIFY then runs the
        // event loop until it is released.
        QVERIFY(!weak.expired());
        QTRY_VERIFY(weak.expired());
        QCOMPARE(nav->viewControllers().size(), 1);
    }

    void popToRootAndBarHiding()
    {
        platform::Window window(QRect(0, 0, 320, 568));
        auto root = std::make_shared<Probe>(QStringLiteral("root"));
        auto nav = std::make_shared<platform::NavigationController>(root);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();
        nav->pushViewController(std::make_shared<Probe>(QStringLiteral("a")), false);
        nav->pushViewController(std::make_shared<Probe>(QStringLiteral("b")), false);
        // The covered root's view has no parent widget while it is not on top.
        QCOMPARE(root->view()->parentWidget(), nullptr);
        // Hiding the bar gives the top view the full 568 height; showing it again leaves 524, so
        // the bar takes 44.
        nav->setNavigationBarHidden(true);
        QCOMPARE(nav->topViewController()->view()->geometry(), QRect(0, 0, 320, 568));
        nav->setNavigationBarHidden(false);
        QCOMPARE(nav->topViewController()->view()->geometry(), QRect(0, 0, 320, 524));
        // Returns the two screens above the root.
        QCOMPARE(nav->popToRootViewControllerAnimated(false).size(), 2);
        QCOMPARE(nav->topViewController(), root.get());
        QVERIFY(root->view()->isVisible());
        // With only the root left, a pop returns nothing that tests true.
        QVERIFY(!nav->popViewControllerAnimated(false));
    }

    // The personal login's way back: leaving the menu brings back the login, which pops itself
    // as it appears because a login is held.
    void aScreenPoppingItselfAsItComesBackIsNeverShown()
    {
        ProbeStack stack;
        stack.show();
        auto page = stack.push(QStringLiteral("page"));
        auto login = stack.push(QStringLiteral("login"));
        stack.push(QStringLiteral("menu"));
        // The captured reference to stack stays valid because the pop runs within this slot.
        login->onNext(Probe::Step::WillAppear, [&] { stack.nav->popViewControllerAnimated(false); });
        // Only entries produced by the coming pop are compared.
        const qsizetype before = g_calls.size();

        // Popping menu starts login appearing; login then pops itself, so its willAppear is
        // followed by willDisappear with no didAppear, page appears instead, and both menu and
        // login finish disappearing before page:didAppear.
        stack.nav->popViewControllerAnimated(false);
        QCOMPARE(g_calls.mid(before), QStringList({QStringLiteral("menu:willDisappear"), QStringLiteral("login:willAppear"),
                                       QStringLiteral("login:willDisappear"), QStringLiteral("page:willAppear"),
                                       QStringLiteral("menu:didDisappear"), QStringLiteral("login:didDisappear"),
                                       QStringLiteral("page:didAppear")}));
        stack.checkSettled(page);
        // Root and page remain.
        QCOMPARE(stack.nav->viewControllers().size(), 2);

        // Released once the event is handled, like any popped screen.
        std::weak_ptr<Probe> weakLogin = login;
        // Dropping both the list's and the local reference leaves the stack's release as the only
        // thing keeping login alive.
        stack.screens.removeAll(login);
        login.reset();
        QVERIFY(!weakLogin.expired());
        QTRY_VERIFY(weakLogin.expired());
    }

    void aScreenPoppingItselfAsItIsPushedLeavesTheStackAsItWas()
    {
        ProbeStack stack;
        stack.show();
        auto page = stack.push(QStringLiteral("page"));
        // Made but not yet pushed.
        auto login = stack.make(QStringLiteral("login"));
        login->onNext(Probe::Step::WillAppear, [&] { stack.nav->popViewControllerAnimated(false); });
        const qsizetype before = g_calls.size();

        // The push starts login appearing, and its armed action pops it again at once.
        stack.nav->pushViewController(login, false);
        // The page's disappearance is called off: it appears again.
        QCOMPARE(g_calls.mid(before), QStringList({QStringLiteral("login:didLoad"), QStringLiteral("page:willDisappear"),
                                       QStringLiteral("login:willAppear"), QStringLiteral("login:willDisappear"),
                                       QStringLiteral("page:willAppear"), QStringLiteral("login:didDisappear"),
                                       QStringLiteral("page:didAppear")}));
        stack.checkSettled(page);
        // Once off the stack, login has no navigation controller.
        QCOMPARE(login->navigationController(), nullptr);
    }

    // The callback from which the push of next is made.
    void pushesFromAppearanceCallbacksShowTheLastScreen_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("from willAppear") << int(Probe::Step::WillAppear);
        QTest::newRow("from didAppear") << int(Probe::Step::DidAppear);
        QTest::newRow("from willDisappear") << int(Probe::Step::WillDisappear);
    }
    void pushesFromAppearanceCallbacksShowTheLastScreen()
    {
        QFETCH(int, step);
        ProbeStack stack;
        stack.show();
        auto forwarder = stack.make(QStringLiteral("forwarder"));
        auto next = stack.make(QStringLiteral("next"));
        // Pushes the same next screen, whichever callback runs it.
        auto pushNext = [&] { stack.nav->pushViewController(next, false); };
        // The root's willDisappear fires when forwarder covers it, so the root carries the action
        // for this row.
        if (Probe::Step(step) == Probe::Step::WillDisappear) {
            // The root pushes as it is covered.
            stack.root->onNext(Probe::Step::WillDisappear, pushNext);
        } else {
            // Forwarder pushes next from its own willAppear or didAppear.
            forwarder->onNext(Probe::Step(step), pushNext);
        }
        stack.nav->pushViewController(forwarder, false);
        // In each row next ends on top and is the only screen shown.
        stack.checkSettled(next);
        // The stack is root, forwarder, next.
        QCOMPARE(stack.nav->viewControllers().size(), 3);
        QCOMPARE(stack.nav->viewControllers().at(1).get(), forwarder.get());
    }

    void popsToRootFromAnAppearingScreen()
    {
        ProbeStack stack;
        stack.show();
        stack.push(QStringLiteral("a"));
        auto b = stack.push(QStringLiteral("b"));
        stack.push(QStringLiteral("c"));
        // When c is popped, b starts appearing and pops everything down to the root, so neither a
        // nor b is ever shown.
        b->onNext(Probe::Step::WillAppear, [&] { stack.nav->popToRootViewControllerAnimated(false); });
        stack.nav->popViewControllerAnimated(false);
        stack.checkSettled(stack.root);
        QCOMPARE(stack.nav->viewControllers().size(), 1);
    }

    void aTopPoppingItselfAsTheWindowFirstShowsIsNeverShown()
    {
        ProbeStack stack;
        auto page = stack.make(QStringLiteral("page"));
        auto login = stack.make(QStringLiteral("login"));
        // The window is not shown yet, so these pushes produce no appearance callbacks.
        stack.nav->pushViewController(page, false);
        stack.nav->pushViewController(login, false);
        login->onNext(Probe::Step::WillAppear, [&] { stack.nav->popViewControllerAnimated(false); });
        // The first show makes login appear; it pops itself, leaving page.
        stack.show();
        stack.checkSettled(page);
    }

    void aScreenPoppingItselfAsAModalGoesIsNeverShown()
    {
        ProbeStack stack;
        stack.show();
        auto page = stack.push(QStringLiteral("page"));
        auto login = stack.push(QStringLiteral("login"));
        auto reader = std::make_shared<Probe>(QStringLiteral("reader"));
        // Login presents reader as a modal over the stack.
        login->presentViewController(reader, false);
        QVERIFY(reader->view()->isVisible());
        // Armed only after the presentation, so it fires when dismissing reader brings login back.
        login->onNext(Probe::Step::WillAppear, [&] { stack.nav->popViewControllerAnimated(false); });
        reader->dismissViewControllerAnimated(false);
        stack.checkSettled(page);
        // The dismissed modal's view is hidden.
        QVERIFY(!reader->view()->isVisible());
    }

    void tags()
    {
        QWidget root;
        auto *a = new QWidget(&root);
        auto *b = new QPushButton(a);
        platform::setTag(b, 426);
        // The button is a grandchild of root, so the search covers all descendants.
        QCOMPARE(platform::viewWithTag(&root, 426), b);
        // The typed form returns the match as a QPushButton.
        QCOMPARE(platform::viewWithTag<QPushButton>(&root, 426), b);
        // A tag that no widget carries gives nullptr.
        QCOMPARE(platform::viewWithTag(&root, 427), nullptr);
    }
};

LQ_PLATFORM_TEST_MAIN(TestNavigation)

#include "tst_navigation.moc"
