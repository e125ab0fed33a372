/*
 * Walks the client through its screens in a fixed order and saves a picture of each one. Most
 * steps start from home, tap by tag or object name, wait on a condition, then shoot. When
 * something is missing, a step records a skip and returns so the later steps still run.
 * updateAlert changes the server's update feed through BureauControl and resets it afterwards.
 * When home does not lead to a screen, the screen is pushed directly.
 */
#include "TourSteps.h"

#include "Tour.h"

#include "common/BureauControl.h"
#include "platform/formkit/FormRoot.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormViewController.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/mapkit/MapView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "platform/widgets/IntroView.h"
#include "screens/home/HomeViewController.h"
#include "screens/invoice/FpcxViewController.h"
#include "screens/offices/BsdtViewController.h"
#include "screens/offices/TaxInfoListViewController.h"
#include "screens/web/TAVOTaxWebViewViewController.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace {
// When the home screen does not lead to a screen of this build yet, the tour opens it itself.
template<typename Screen>
Screen *openDirectly(Tour &t, const QString &step)
{
    // Pushes a fresh screen without animation; the cast returns null if something else ends up on
    // top.
    std::printf("note %s: the home screen does not lead to it; opened directly\n", qPrintable(step));
    t.nav()->pushViewController(std::make_shared<Screen>(), false);
    t.settle();
    return t.topAs<Screen>();
}

void introAndHomeTabs(Tour &t)
{
    // Looked up on each call, because the intro may be gone once it finishes.
    auto intro = [&t]() -> platform::IntroView * {
        return t.window()->findChild<platform::IntroView *>();
    };
    // When no intro shows within 5 s, the step is skipped and the home tabs are still pictured.
    if (t.waitFor([&] { return intro() && intro()->isVisible(); }, 5000)) {
        t.settle();
        t.shot(QStringLiteral("intro"));
        intro()->setCurrentPanel(1);
        t.settle();
        t.shot(QStringLiteral("intro-second-panel"));
        intro()->finish();
        t.waitFor([&] { return !intro() || !intro()->isVisible(); }, 5000);
    } else {
        t.skip(QStringLiteral("intro"), QStringLiteral("not shown (not a first start)"));
    }
    t.settle(800);
    for (int tab = 1; tab <= 4; ++tab) {
        // Tab n has tag 300 + n, so tab 3 is 303; the last line goes back to the first tab, 301.
        if (!t.tapTag(300 + tab)) {
            t.skip(QStringLiteral("home tab %1").arg(tab), QStringLiteral("no tab picture"));
            continue;
        }
        t.shot(QStringLiteral("home-tab-%1").arg(tab));
    }
    t.tapTag(301);
}

void updateAlert(Tour &t)
{
    // A newer version on the stand-in's update feed.
    BureauControl::setFeed(QStringLiteral("/static/mobileSoft/updateversionios.json"), 200,
                           R"({"VER":"9.9.9","FORCE":"N","DOWNLOAD_URL":"https://127.0.0.1/download/index.html"})");
    t.home()->onCheckVersion(false);
    if (t.waitFor([] { return !platform::AlertView::visibleAlerts().isEmpty(); }, 5000)) {
        t.settle();
        t.shot(QStringLiteral("update-alert"));
    } else {
        t.skip(QStringLiteral("update alert"), QStringLiteral("no alert came up"));
    }
    // Alerts are dismissed and reset is called whether or not an alert came up.
    t.dismissAlerts();
    BureauControl::reset();
}

void invoice(Tour &t)
{
    t.backToHome();
    if (!t.tapTag(501)) {
        t.skip(QStringLiteral("invoice"), QStringLiteral("no footer picture"));
        return;
    }
    // When the footer leads somewhere else, that screen is pictured before the tour pushes the
    // invoice screen itself.
    auto *screen = t.topAs<FpcxViewController>();
    if (!screen) {
        t.shot(QStringLiteral("invoice-from-home"));
        screen = openDirectly<FpcxViewController>(t, QStringLiteral("invoice"));
    }
    // If a tag is not a TextField, the cast gives null and type does nothing.
    t.type(qobject_cast<platform::TextField *>(platform::viewWithTag(screen->view(), 1000)), QStringLiteral("144031400110"));
    t.type(qobject_cast<platform::TextField *>(platform::viewWithTag(screen->view(), 1001)), QStringLiteral("01234567"));
    t.shot(QStringLiteral("invoice-query"));
    t.tapNamed(QStringLiteral("queryButton"));
    // The wait result is ignored, so the result is pictured even after a 15 s timeout.
    t.waitFor([&] { return !screen->dataParentArray().isEmpty(); });
    t.waitForRequestOverlayGone(true);
    t.settle();
    t.shot(QStringLiteral("invoice-result"));
}

void offices(Tour &t)
{
    t.backToHome();
    if (!t.tapTag(502)) {
        t.skip(QStringLiteral("offices"), QStringLiteral("no footer picture"));
        return;
    }
    auto *list = t.topAs<TaxInfoListViewController>();
    if (!list) {
        t.shot(QStringLiteral("offices-from-home"));
        list = openDirectly<TaxInfoListViewController>(t, QStringLiteral("offices"));
    }
    t.settle();
    t.shot(QStringLiteral("office-list"));
    // Opens the first district bureau and picks its first hall.
    const QList<QPushButton *> headers = list->tableView()->findChildren<QPushButton *>();
    if (headers.isEmpty()) {
        t.skip(QStringLiteral("office list sections"), QStringLiteral("no section to open"));
        return;
    }
    t.tap(headers.first());
    t.shot(QStringLiteral("office-list-open"));
    platform::TableViewCell *hall = nullptr;
    // Keeps the visible cell nearest the top, by the y of its origin within the table view; cells
    // at y 40 and 120 give the one at 40.
    for (platform::TableViewCell *cell : list->tableView()->findChildren<platform::TableViewCell *>()) {
        if (cell->isVisible() && (!hall || cell->mapTo(list->tableView(), QPoint()).y() < hall->mapTo(list->tableView(), QPoint()).y()))
            hall = cell;
    }
    if (!hall) {
        t.skip(QStringLiteral("office map"), QStringLiteral("no hall listed"));
        return;
    }
    t.tap(hall);
    auto *map = t.topAs<BsdtViewController>();
    if (!map) {
        t.skip(QStringLiteral("office map"), QStringLiteral("the map did not open"));
        return;
    }
    t.settle(1500);
    t.shot(QStringLiteral("office-map"));

    const auto markers = map->mapView()->annotations();
    if (markers.isEmpty()) {
        t.skip(QStringLiteral("office route"), QStringLiteral("no marker on the map"));
        return;
    }
    // viewForAnnotation may give null, and tap ignores null.
    t.tap(map->mapView()->viewForAnnotation(markers.first()));
    t.shot(QStringLiteral("office-details"));
    auto *field = map->detailsView()->findChild<platform::TextField *>(QStringLiteral("locTextView"));
    t.type(field, QStringLiteral("火车站"));
    t.tap(map->detailsView()->findChild<QPushButton *>(QStringLiteral("queryButton")));
    QWidget *places = map->detailsView()->findChild<QWidget *>(QStringLiteral("placeList"));
    // places is checked inside the wait because the details view may not have a place list; the
    // wait allows 10 s.
    if (!t.waitFor([&] { return places && platform::viewWithTag(places, 100); }, 10000)) {
        t.skip(QStringLiteral("office route"), QStringLiteral("no start place found"));
        return;
    }
    t.shot(QStringLiteral("office-start-places"));
    t.tap(platform::viewWithTag(places, 100));
    // The overlays are copied before the drive tap, so a route counts only when the overlays are
    // non-empty and differ from this copy.
    const auto before = map->mapView()->overlays();
    t.tap(map->detailsView()->findChild<QPushButton *>(QStringLiteral("driveButton")));
    if (!t.waitFor([&] { return !map->mapView()->overlays().isEmpty() && map->mapView()->overlays() != before; })) {
        t.skip(QStringLiteral("office route"), QStringLiteral("no route drawn"));
        return;
    }
    t.settle(1500);
    t.shot(QStringLiteral("office-route"));
}

void webPage(Tour &t)
{
    t.backToHome();
    t.tapTag(301);
    if (!t.tapTag(407)) {
        t.skip(QStringLiteral("web page"), QStringLiteral("no tile"));
        return;
    }
    auto *page = t.topAs<TAVOTaxWebViewViewController>();
    if (!page) {
        t.skip(QStringLiteral("web page"), QStringLiteral("no web page screen"));
        return;
    }
    // Up to 20 s for loading and the HUD to finish; the page is pictured either way.
    t.waitFor([&] { return !page->webView()->isLoading() && !(page->hud() && page->hud()->isVisible()); }, 20000);
    t.settle(1500);
    t.shot(QStringLiteral("web-page"));
}

void settings(Tour &t)
{
    t.backToHome();
    // Besides a failed tap, the step fails when the top screen is still home.
    if (!t.tapTag(504) || t.top() == t.home()) {
        t.skip(QStringLiteral("settings"), QStringLiteral("the settings screen did not open"));
        return;
    }
    t.settle();
    t.shot(QStringLiteral("settings"));
}

// Taps the row of a form element (its button when it has one).
bool tapKey(Tour &t, const QString &key)
{
    auto *form = t.topAs<platform::FormViewController>();
    // scrollToElement must succeed before the row is fetched, so an element that cannot be shown
    // gives no row.
    platform::FormElementPtr element = form && form->root() ? form->root()->elementWithKey(key) : nullptr;
    platform::FormRowWidget *row =
        element && form->scrollToElement(element.get()) ? form->rowForElement(element.get()) : nullptr;
    if (!row)
        return false;
    t.tap(row->button() ? static_cast<QWidget *>(row->button()) : row);
    return true;
}

bool typeKey(Tour &t, const QString &key, const QString &text)
{
    // The field is found by an object name equal to the key and gets real key presses, unlike
    // Tour::type.
    auto *field = t.top() ? t.top()->view()->findChild<QLineEdit *>(key) : nullptr;
    if (!field)
        return false;
    field->setFocus();
    QTest::keyClicks(field, text);
    return true;
}

// Taps a form row and pictures where it leads once any request is over.
bool formStep(Tour &t, const QString &key, const QString &name)
{
    // The screen is remembered so that the wait of up to 3 s can end on a new screen or on an
    // alert.
    platform::ViewController *before = t.top();
    if (!tapKey(t, key)) {
        t.skip(name, QStringLiteral("no row \"%1\"").arg(key));
        return false;
    }
    t.waitFor([&] { return t.top() != before || !platform::AlertView::visibleAlerts().isEmpty(); }, 3000);
    t.waitForRequestOverlayGone(true);
    t.settle();
    t.shot(name);
    return true;
}

// Opens a home tile of the third tab and pictures the screen it leads to.
platform::ViewController *openThirdTabTile(Tour &t, int tag, const QString &name)
{
    t.backToHome();
    t.tapTag(303);
    if (!t.tapTag(tag) || t.top() == t.home()) {
        t.skip(name, QStringLiteral("the tile opened nothing"));
        return nullptr;
    }
    // Only the spinner is awaited here, not tips.
    t.waitForRequestOverlayGone();
    t.settle();
    t.shot(name);
    return t.top();
}
void personal(Tour &t)
{
    if (!openThirdTabTile(t, 426, QStringLiteral("personal-login")))
        return;
    // Because of short-circuiting, the password is not typed once the user id field is missing.
    if (!typeKey(t, QStringLiteral("userId"), QStringLiteral("370202198801011234"))
        || !typeKey(t, QStringLiteral("login"), QStringLiteral("123456"))) {
        t.skip(QStringLiteral("personal login"), QStringLiteral("no login fields"));
        return;
    }
    t.shot(QStringLiteral("personal-login-typed"));
    if (!formStep(t, QStringLiteral("loginButton"), QStringLiteral("personal-menu")))
        return;
    // The tax-payment query: its criteria, then its result list.
    if (formStep(t, QStringLiteral("grwsqkmx"), QStringLiteral("personal-query")))
        formStep(t, QStringLiteral("queryButton"), QStringLiteral("personal-query-result"));
    t.dismissAlerts();
}

void school(Tour &t)
{
    if (!openThirdTabTile(t, 428, QStringLiteral("school-menu")))
        return;
    // Kept so the step can return to the menu after logging in.
    platform::ViewController *menu = t.top();
    if (!formStep(t, QStringLiteral("xydl"), QStringLiteral("school-login")))
        return;
    if (typeKey(t, QStringLiteral("login"), QStringLiteral("370202199001011234"))
        && typeKey(t, QStringLiteral("password"), QStringLiteral("Pa55word"))) {
        formStep(t, QStringLiteral("loginButton"), QStringLiteral("school-logged-in"));
    } else {
        t.skip(QStringLiteral("school login"), QStringLiteral("no login fields"));
    }
    t.dismissAlerts();
    // Back on the menu, the student's own information.
    while (t.top() != menu && t.nav()->viewControllers().size() > 2)
        t.nav()->popViewControllerAnimated(false);
    t.settle();
    // The student information is opened only once the menu is back on top.
    if (t.top() == menu)
        formStep(t, QStringLiteral("wdkc"), QStringLiteral("school-student-information"));
    t.dismissAlerts();
}
} // namespace

void runTourSteps(Tour &t)
{
    // The intro check comes first, before any other tap; the final backToHome leaves the client on
    // its home screen.
    introAndHomeTabs(t);
    updateAlert(t);
    invoice(t);
    offices(t);
    webPage(t);
    personal(t);
    school(t);
    settings(t);
    t.backToHome();
}
