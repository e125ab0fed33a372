#pragma once

// Shared set-up of the taxpayer-school tests: a window with a navigation stack whose root
// stands in for the home screen, the application delegate that holds the school login,
// the school screens on their form definitions, taps and typing on their rows, the alerts
// they raise and the requests the stand-in received.

#include "app/FormScreens.h"
#include "app/TAVOAppDelegate.h"
#include "common/BureauControl.h"
#include "common/FormScreenStage.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormViewController.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "service/Constants.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace schooltest {

using formstage::app;
using formstage::HomeStandIn;
using formstage::OpenedPage;
using formstage::rowOf;
using formstage::split;
using formstage::tapElement;
using formstage::tapKey;

// The shared stage; screens are built directly on their definitions.
struct Stage : formstage::ScreenStage {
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
};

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

// Common start of each test: nothing of an earlier one running, no login, a fresh stand-in,
// no alert.
inline void resetState()
{
    formstage::endWhatIsLeft();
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
