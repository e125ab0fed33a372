#pragma once

// Shared set-up of the taxpayer-school tests: a window with a navigation stack whose root
// stands in for the home screen, the application delegate that holds the school login,
// the school screens on their form definitions, taps and typing on their rows, the alerts
// they raise and the requests the stand-in received.

#include "app/FormScreens.h"
#include "app/TAVOAppDelegate.h"
#include "common/BureauControl.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormViewController.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "screens/web/WebPageOpener.h"
#include "service/Constants.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace schooltest {

class HomeStandIn : public platform::ViewController
{
};

struct OpenedPage {
    QString title;
    QString address;
};

// A window, a home stand-in at the root, and the pages the screens asked to open.
struct Stage {
    std::unique_ptr<platform::Window> window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
    std::shared_ptr<HomeStandIn> home = std::make_shared<HomeStandIn>();
    std::shared_ptr<platform::NavigationController> navigation = std::make_shared<platform::NavigationController>(home);
    std::shared_ptr<QList<OpenedPage>> pages = std::make_shared<QList<OpenedPage>>();

    Stage()
    {
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        auto record = pages;
        WebPage::setOpener([record](platform::NavigationController *, const QString &title,
                                    const QString &address) { record->append({title, address}); });
    }
    ~Stage() { WebPage::setOpener(nullptr); }

    // A new screen of the class on the definition's root, pushed (not animated).
    template<typename Screen>
    std::shared_ptr<Screen> show(const QString &definition)
    {
        auto screen = std::make_shared<Screen>();
        if (!screen->initWithRoot(platform::FormDefinition::rootWithName(definition)))
            return nullptr;
        navigation->pushViewController(screen, false);
        return screen;
    }

    template<typename Screen = platform::ViewController>
    Screen *top() const
    {
        return dynamic_cast<Screen *>(navigation->topViewController());
    }
    qsizetype depth() const { return navigation->viewControllers().size(); }
};

inline TAVOAppDelegate *app()
{
    return TAVOAppDelegate::shared();
}

inline platform::FormRowWidget *rowOf(platform::FormViewController &screen, const QString &key)
{
    platform::FormElementPtr element = screen.root()->elementWithKey(key);
    return element ? screen.rowForElement(element.get()) : nullptr;
}

inline bool tapRow(platform::FormRowWidget *row)
{
    if (!row)
        return false;
    if (row->button())
        QTest::mouseClick(row->button(), Qt::LeftButton);
    else
        QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

// Taps the row of the element with the key (its button when it has one).
inline bool tapKey(platform::FormViewController &screen, const QString &key)
{
    return tapRow(rowOf(screen, key));
}

inline bool tapElement(platform::FormViewController &screen, const platform::FormElementPtr &element)
{
    return tapRow(element ? screen.rowForElement(element.get()) : nullptr);
}

// Types into the entry with the key as a user would.
inline bool typeInto(platform::FormViewController &screen, const QString &key, const QString &text)
{
    platform::FormRowWidget *row = rowOf(screen, key);
    if (!row || !row->lineEdit())
        return false;
    QTest::keyClicks(row->lineEdit(), text);
    return true;
}

// Types into the entry and then deletes everything again: an emptied field.
inline bool emptyEntry(platform::FormViewController &screen, const QString &key)
{
    platform::FormRowWidget *row = rowOf(screen, key);
    if (!row || !row->lineEdit())
        return false;
    QTest::keyClicks(row->lineEdit(), QStringLiteral("x"));
    QTest::keyClick(row->lineEdit(), Qt::Key_Backspace);
    return row->lineEdit()->text().isEmpty();
}

// The alert in front, or null.
inline platform::AlertView *frontAlert()
{
    const QList<platform::AlertView *> alerts = platform::AlertView::visibleAlerts();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

inline void dismissAlerts()
{
    for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
        alert->tapButton(0);
    QTRY_VERIFY(platform::AlertView::visibleAlerts().isEmpty());
}

// Whether the screen shows a request overlay (sending shows one at once).
inline bool hasOverlay(platform::ViewController &screen)
{
    return platform::ProgressHUD::HUDForView(screen.view()) != nullptr;
}

inline QStringList split(const QString &joined)
{
    return joined.split(kParamSeparator);
}

// Common start of each test: no school login, a fresh stand-in, no alert.
inline void resetState()
{
    if (app())
        app()->setNsrxxLoginInfo(nullptr);
    dismissAlerts();
    QVERIFY(BureauControl::reset());
}

} // namespace schooltest

// A test main with the application and the client's delegate (not launched: the tests
// build their own window).
#define SCHOOL_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        platform::Application application(argc, argv);                                           \
        application.setDelegate(std::make_unique<TAVOAppDelegate>());                             \
        registerFormScreens();                                                                    \
        TestClass test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                   \
    }
