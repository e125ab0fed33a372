#include "common/LifecycleProbe.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ViewTags.h"
#include "platform/ui/Window.h"

#include <QPushButton>
#include <QtTest>

namespace {
QStringList g_calls;

class Probe : public LifecycleProbe
{
public:
    explicit Probe(const QString &name) : LifecycleProbe(name, g_calls) {}
};
} // namespace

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
        QCOMPARE(g_calls, QStringList({QStringLiteral("root:didLoad"), QStringLiteral("root:willAppear"),
                                       QStringLiteral("root:didAppear")}));
        g_calls.clear();

        auto next = std::make_shared<Probe>(QStringLiteral("next"));
        nav->pushViewController(next, true);
        QCOMPARE(g_calls, QStringList({QStringLiteral("next:didLoad"), QStringLiteral("root:willDisappear"),
                                       QStringLiteral("next:willAppear"), QStringLiteral("root:didDisappear"),
                                       QStringLiteral("next:didAppear")}));
        QCOMPARE(next->navigationController(), nav.get());
        QVERIFY(nav->navigationBar()->backButton());
        g_calls.clear();

        // The back button pops; the popped screen lives until the event is handled.
        std::weak_ptr<Probe> weak = next;
        next.reset();
        QTest::mouseClick(nav->navigationBar()->backButton(), Qt::LeftButton);
        QCOMPARE(g_calls, QStringList({QStringLiteral("next:willDisappear"), QStringLiteral("root:willAppear"),
                                       QStringLiteral("next:didDisappear"), QStringLiteral("root:didAppear")}));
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
        QCOMPARE(root->view()->parentWidget(), nullptr);
        nav->setNavigationBarHidden(true);
        QCOMPARE(nav->topViewController()->view()->geometry(), QRect(0, 0, 320, 568));
        nav->setNavigationBarHidden(false);
        QCOMPARE(nav->topViewController()->view()->geometry(), QRect(0, 0, 320, 524));
        QCOMPARE(nav->popToRootViewControllerAnimated(false).size(), 2);
        QCOMPARE(nav->topViewController(), root.get());
        QVERIFY(root->view()->isVisible());
        QVERIFY(!nav->popViewControllerAnimated(false));
    }

    void tags()
    {
        QWidget root;
        auto *a = new QWidget(&root);
        auto *b = new QPushButton(a);
        platform::setTag(b, 426);
        QCOMPARE(platform::viewWithTag(&root, 426), b);
        QCOMPARE(platform::viewWithTag<QPushButton>(&root, 426), b);
        QCOMPARE(platform::viewWithTag(&root, 427), nullptr);
    }
};

int main(int argc, char **argv)
{
    platform::Application app(argc, argv);
    TestNavigation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_navigation.moc"
