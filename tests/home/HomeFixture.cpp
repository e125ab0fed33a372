/*
 * Builds a window that fills the current screen profile and puts the home screen at the root of a
 * navigation stack. It wraps the web page route so each request is appended to the shared pages
 * list before the original route runs. The helpers find views by tag inside the home view, click
 * them at their centre, drag across the grid and pop back to the root. testRoutes answers the
 * configuration load and text fetch locally, so no network is needed.
 */
#include "HomeFixture.h"

#include "platform/ui/Bundle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewTags.h"

#include <QtTest>

HomeRoutes HomeFixture::testRoutes()
{
    HomeRoutes r = HomeRoutes::standard();
    r.loadConfiguration = [](const QString &) {};
    r.fetchText = [](const QUrl &, QString *) {
        // The feed reports the running bundle's own short version with FORCE set to N, so the
        // update check sees nothing newer and raises no prompt.
        return QStringLiteral("{\"VER\":\"%1\",\"FORCE\":\"N\"}").arg(platform::Bundle::shortVersion());
    };
    return r;
}

HomeFixture::HomeFixture(HomeRoutes routes)
{
    // Records what the web page route was asked for, then runs it as usual.
    const auto openWebPage = routes.openWebPage;
    // The lambda copies the shared_ptr, so every copy of the route appends to the one list the
    // fixture reads. It records before it calls the captured route, so a route that fails still
    // leaves an entry.
    routes.openWebPage = [pages = pages, openWebPage](platform::NavigationController *n, const QString &title,
                                                     const QString &address) {
        pages->append({title, address});
        openWebPage(n, title, address);
    };
    // The window starts at the origin with the profile's bounds, so layout tests can compare child
    // geometries directly against Screen::bounds().
    window = std::make_unique<platform::Window>(QRect(QPoint(0, 0), platform::Screen::bounds().toSize()));
    home = std::make_shared<HomeViewController>(routes);
    nav = std::make_shared<platform::NavigationController>(home);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
}

HomeFixture::~HomeFixture()
{
    // Members are destroyed in reverse order of declaration, so without this the window would go
    // last, after nav and home.
    window.reset();
}

QWidget *HomeFixture::withTag(int tag) const
{
    return platform::viewWithTag(home->view(), tag);
}

void HomeFixture::tap(QWidget *w) const
{
    // QVERIFY returns from this helper only; a null widget records the failure and skips the
    // click, and the calling test goes on.
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

void HomeFixture::tapTag(int tag) const
{
    tap(withTag(tag));
}

void HomeFixture::swipeGrid(int dx) const
{
    QWidget *grid = home->view()->findChild<QWidget *>(QStringLiteral("homeGrid"));
    QVERIFY(grid);
    // Starts on an empty spot of the grid, below the icons.
    const QPoint from(grid->width() / 2, grid->height() - 10);
    QTest::mousePress(grid, Qt::LeftButton, {}, from);
    // There is no move between press and release, so the horizontal distance dx alone decides the
    // swipe: negative goes to the next tab, positive to the one before.
    QTest::mouseRelease(grid, Qt::LeftButton, {}, from + QPoint(dx, 0));
}

void HomeFixture::popToHome() const
{
    nav->popToRootViewControllerAnimated(false);
}
