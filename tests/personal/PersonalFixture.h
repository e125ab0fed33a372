#pragma once

// Shared set-up of the personal-services tests: a window with a navigation stack whose root
// stands in for the home screen, the application delegate that holds the login, form roots
// shown through the form kit, taps on rows and the requests the stand-in received.

#include "app/TAVOAppDelegate.h"
#include "common/BureauControl.h"
#include "platform/formkit/FormControllerRegistry.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormViewController.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/UserDefaults.h"
#include "platform/ui/Window.h"
#include "screens/web/WebPageOpener.h"
#include "service/Constants.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace personaltest {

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
        WebPage::setOpener([record](platform::NavigationController *, const QString &title, const QString &address) {
            record->append({title, address});
        });
    }
    ~Stage() { WebPage::setOpener(nullptr); }

    // Shows the definition's root on its screen class, pushed above whatever is on top.
    template<typename Screen>
    std::shared_ptr<Screen> show(const QString &definition)
    {
        platform::FormRootPtr root = platform::FormDefinition::rootWithName(definition);
        return show<Screen>(root);
    }
    template<typename Screen>
    std::shared_ptr<Screen> show(const platform::FormRootPtr &root)
    {
        auto screen = std::dynamic_pointer_cast<Screen>(platform::FormControllerRegistry::controllerForRoot(root));
        if (screen)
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

// Taps the row of the element with the key (its button when it has one).
inline bool tapKey(platform::FormViewController &screen, const QString &key)
{
    platform::FormElementPtr element = screen.root()->elementWithKey(key);
    if (!element)
        return false;
    platform::FormRowWidget *row = screen.rowForElement(element.get());
    if (!row)
        return false;
    if (row->button())
        QTest::mouseClick(row->button(), Qt::LeftButton);
    else
        QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

inline bool tapElement(platform::FormViewController &screen, const platform::FormElement *element)
{
    platform::FormRowWidget *row = element ? screen.rowForElement(element) : nullptr;
    if (!row)
        return false;
    if (row->button())
        QTest::mouseClick(row->button(), Qt::LeftButton);
    else
        QTest::mouseClick(row, Qt::LeftButton);
    return true;
}

// The screen's own left bar button (the personal screens' back arrow), or null.
inline QPushButton *backButton(platform::ViewController &screen)
{
    platform::BarButtonItem *item = screen.navigationItem()->leftBarButtonItem();
    return item ? qobject_cast<QPushButton *>(item->customView()) : nullptr;
}

// The text of the screen's latest overlay, or a null text when none is shown.
inline QString hudText(platform::ViewController &screen)
{
    platform::ProgressHUD *hud = platform::ProgressHUD::HUDForView(screen.view());
    return hud ? hud->labelText() : QString();
}

// The requests of a function id the stand-in received since the last reset.
inline QList<BureauControl::ServiceRequest> received(const QString &funcId)
{
    return BureauControl::requests(funcId);
}

inline QStringList split(const QString &joined)
{
    return joined.split(kParamSeparator);
}

// Every element of the root's sections, section by section.
inline QList<QList<platform::FormElementPtr>> sectionsOf(const platform::FormRoot &root)
{
    QList<QList<platform::FormElementPtr>> sections;
    for (const platform::FormSectionPtr &section : root.sections())
        sections << section->elements();
    return sections;
}

// Common start of each test: no login, nothing remembered, a fresh stand-in.
inline void resetState()
{
    if (app())
        app()->setLoginInfo(nullptr);
    platform::UserDefaults::standard().resetForTesting();
    QVERIFY(BureauControl::reset());
}

} // namespace personaltest

// A test main with the application and the client's delegate (not launched: the tests
// build their own window).
#define PERSONAL_TEST_MAIN(TestClass)                                                             \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        platform::Application application(argc, argv);                                           \
        application.setDelegate(std::make_unique<TAVOAppDelegate>());                             \
        TestClass test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                   \
    }
