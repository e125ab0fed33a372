#pragma once

// Shared set-up of the personal-services tests: a window with a navigation stack whose root
// stands in for the home screen, the application delegate that holds the login, form roots
// shown through the form kit, taps on rows and the requests the stand-in received.

#include "app/TAVOAppDelegate.h"
#include "common/BureauControl.h"
#include "common/FormScreenStage.h"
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
#include "service/Constants.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace personaltest {

using formstage::app;
using formstage::HomeStandIn;
using formstage::OpenedPage;
using formstage::split;
using formstage::tapElement;
using formstage::tapKey;

// The shared stage; screens are shown through the form kit's registry.
struct Stage : formstage::ScreenStage {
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
};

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

// Every element of the root's sections, section by section.
inline QList<QList<platform::FormElementPtr>> sectionsOf(const platform::FormRoot &root)
{
    QList<QList<platform::FormElementPtr>> sections;
    for (const platform::FormSectionPtr &section : root.sections())
        sections << section->elements();
    return sections;
}

// Common start of each test: nothing of an earlier one running, no login, nothing
// remembered, a fresh stand-in.
inline void resetState()
{
    formstage::endWhatIsLeft();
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
