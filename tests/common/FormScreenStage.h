#pragma once

// The stage the personal and school screen tests share: a window with a navigation stack
// whose root stands in for the home screen, the pages the screens asked to open (recorded
// instead of opened), and taps on form rows.

#include "app/TAVOAppDelegate.h"
#include "common/InFlight.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "screens/web/WebPageOpener.h"
#include "service/Constants.h"

#include <QList>
#include <QPushButton>
#include <QStringList>
#include <QtTest>

#include <memory>

namespace formstage {

class HomeStandIn : public platform::ViewController
{
};

struct OpenedPage {
    QString title;
    QString address;
};

inline TAVOAppDelegate *app()
{
    return TAVOAppDelegate::shared();
}

// What a test leaves behind reaches no later one: nothing of it still on its way, no login held.
inline void endWhatIsLeft()
{
    inflight::endAll();
    if (app()) {
        app()->setLoginInfo(nullptr);
        app()->setNsrxxLoginInfo(nullptr);
    }
}

// A window, a home stand-in at the root, and the pages the screens asked to open.
struct ScreenStage {
    std::unique_ptr<platform::Window> window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
    std::shared_ptr<HomeStandIn> home = std::make_shared<HomeStandIn>();
    std::shared_ptr<platform::NavigationController> navigation = std::make_shared<platform::NavigationController>(home);
    std::shared_ptr<QList<OpenedPage>> pages = std::make_shared<QList<OpenedPage>>();

    ScreenStage()
    {
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        auto record = pages;
        WebPage::setOpener([record](platform::NavigationController *, const QString &title, const QString &address) {
            record->append({title, address});
        });
    }
    ~ScreenStage()
    {
        endWhatIsLeft();
        WebPage::setOpener(nullptr);
    }
    ScreenStage(const ScreenStage &) = delete;
    ScreenStage &operator=(const ScreenStage &) = delete;

    template<typename Screen = platform::ViewController>
    Screen *top() const
    {
        return dynamic_cast<Screen *>(navigation->topViewController());
    }
    qsizetype depth() const { return navigation->viewControllers().size(); }
};

// The row of the element, scrolled into sight as a user would before tapping it.
inline platform::FormRowWidget *rowOf(platform::FormViewController &screen, const platform::FormElement *element)
{
    return element && screen.scrollToElement(element) ? screen.rowForElement(element) : nullptr;
}

inline platform::FormRowWidget *rowOf(platform::FormViewController &screen, const QString &key)
{
    return rowOf(screen, screen.root()->elementWithKey(key).get());
}

// Taps the row (its button when it has one).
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

// Taps the row of the element with the key.
inline bool tapKey(platform::FormViewController &screen, const QString &key)
{
    return tapRow(rowOf(screen, key));
}

inline bool tapElement(platform::FormViewController &screen, const platform::FormElement *element)
{
    return tapRow(rowOf(screen, element));
}

inline bool tapElement(platform::FormViewController &screen, const platform::FormElementPtr &element)
{
    return tapElement(screen, element.get());
}

inline QStringList split(const QString &joined)
{
    return joined.split(kParamSeparator);
}

} // namespace formstage
