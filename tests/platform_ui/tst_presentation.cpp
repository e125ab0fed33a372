/*
 * Checks modal presentation on top of a navigation stack. init sets up a "home" root with an
 * "invoice" screen pushed on it, and the invoice screen then presents and dismisses a "reader".
 * Each Probe records its appearance steps in the shared g_calls as "name:step", and init clears
 * the log after the push so only presentation steps are compared. The presenting and presented
 * screens' will and did steps must interleave, the presented view must cover the whole window, a
 * second presentation must be refused, and the presented screen must be released only after its
 * own dismiss call has returned.
 */
#include "common/PlatformTestMain.h"

#include "common/LifecycleProbe.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace {
// Shared by every Probe. It is cleared at the end of init and again before the dismissal steps are
// compared.
QStringList g_calls;

// Its loading is left out of the log: the presentation steps are what matter here.
class Probe : public LifecycleProbe
{
public:
    explicit Probe(const QString &name) : LifecycleProbe(name, g_calls, LoadStep::NotLogged) {}
};
} // namespace

class TestPresentation : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        m_root = std::make_shared<Probe>(QStringLiteral("home"));
        m_nav = std::make_shared<platform::NavigationController>(m_root);
        m_window->setRootViewController(m_nav);
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_screen = std::make_shared<Probe>(QStringLiteral("invoice"));
        // Pushed without animation so the stack has settled before the log is cleared.
        m_nav->pushViewController(m_screen, false);
        g_calls.clear();
    }
    void cleanup()
    {
        // Released from the top screen down to the window.
        m_screen.reset();
        m_nav.reset();
        m_root.reset();
        m_window.reset();
    }

    void presentCoversTheWindowAndDismissReleases()
    {
        auto reader = std::make_shared<Probe>(QStringLiteral("reader"));
        std::weak_ptr<Probe> weakReader = reader;
        bool presented = false;
        m_screen->presentViewController(reader, true, [&] { presented = true; });
        QVERIFY(presented);
        // Both will steps come first, the presenting screen's before the presented one's, then
        // both did steps in the same order. The completion has already run when the animated call
        // returns.
        QCOMPARE(g_calls, (QStringList{QStringLiteral("invoice:willDisappear"), QStringLiteral("reader:willAppear"),
                                       QStringLiteral("invoice:didDisappear"), QStringLiteral("reader:didAppear")}));
        QCOMPARE(m_screen->presentedViewController(), reader.get());
        QCOMPARE(reader->presentingViewController(), m_screen.get());
        // The presented screen reports the presenter's navigation controller, yet its view is a
        // direct child of the window covering all of it.
        QCOMPARE(reader->navigationController(), m_nav.get());
        QCOMPARE(reader->view()->parentWidget(), m_window.get());
        QCOMPARE(reader->view()->geometry(), m_window->rect());
        QCOMPARE(m_window->childAt(QPoint(160, 300))->window(), m_window.get());
        QVERIFY(reader->view() == m_window->childAt(QPoint(160, 300))
                || reader->view()->isAncestorOf(m_window->childAt(QPoint(160, 300))));

        // A second presentation while one is up is refused.
        auto other = std::make_shared<Probe>(QStringLiteral("other"));
        m_screen->presentViewController(other, false);
        QCOMPARE(m_screen->presentedViewController(), reader.get());
        QVERIFY(!other->isViewLoaded());

        // The presented screen dismisses itself and is released once the call has returned.
        g_calls.clear();
        bool dismissed = false;
        reader->dismissViewControllerAnimated(true, [&] { dismissed = true; });
        // The test drops its own reference. The screen must stay alive until the dismissal
        // finishes and expire only afterwards.
        reader.reset();
        QVERIFY(!weakReader.expired());
        QCOMPARE(g_calls, (QStringList{QStringLiteral("reader:willDisappear"), QStringLiteral("invoice:willAppear"),
                                       QStringLiteral("reader:didDisappear"), QStringLiteral("invoice:didAppear")}));
        QCOMPARE(m_screen->presentedViewController(), nullptr);
        QTRY_VERIFY(dismissed);
        QTRY_VERIFY(weakReader.expired());
        QVERIFY(m_screen->view()->isVisible());
    }

    void presenterMayDismissAndPresentAgain()
    {
        auto reader = std::make_shared<Probe>(QStringLiteral("reader"));
        m_screen->presentViewController(reader, false);
        m_screen->dismissViewControllerAnimated(false);
        // This time the presenter dismisses, not the presented screen. The same reader can then be
        // presented again and becomes visible.
        QVERIFY(!reader->view()->isVisible());
        QVERIFY(!m_screen->presentedViewController());
        m_screen->presentViewController(reader, false);
        QCOMPARE(m_screen->presentedViewController(), reader.get());
        QVERIFY(reader->view()->isVisible());
        m_screen->dismissViewControllerAnimated(false);
    }

private:
    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<Probe> m_root;
    std::shared_ptr<platform::NavigationController> m_nav;
    std::shared_ptr<Probe> m_screen;
};

LQ_PLATFORM_TEST_MAIN(TestPresentation)

#include "tst_presentation.moc"
