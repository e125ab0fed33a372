/*
 * Drives the running client as a user would and keeps a picture for each step. Every lookup goes
 * through the app delegate's navigation controller at call time, so it follows whichever screen is
 * on top. tap and type let the screen settle after acting. shot numbers its files with a counter
 * that advances even when saving fails, and skip collects the names of steps for a later summary.
 */
#include "Tour.h"

#include "app/TAVOAppDelegate.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"
#include "platform/ui/Window.h"
#include "screens/home/HomeViewController.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

#include <cstdio>

Tour::Tour(TAVOAppDelegate *app, const QDir &folder)
    : m_app(app)
    , m_folder(folder)
{
}

void Tour::shot(const QString &name)
{
    ++m_step;
    // For example the third shot named home becomes "03-home.png"; the number is padded to two
    // digits, so the hundredth shot gets three.
    const QString file = m_folder.filePath(QStringLiteral("%1-%2.png").arg(m_step, 2, 10, QLatin1Char('0')).arg(name));
    // Without a window nothing is saved, but the step number is still used up.
    const bool saved = window() && window()->grab().save(file);
    std::printf("%s %s\n", saved ? "saved" : "NOT SAVED", qPrintable(file));
    // Flushed so that a watching process sees each line as it happens.
    std::fflush(stdout);
}

void Tour::skip(const QString &step, const QString &why)
{
    m_skipped << step;
    std::printf("skipped %s: %s\n", qPrintable(step), qPrintable(why));
    std::fflush(stdout);
}

bool Tour::waitFor(const std::function<bool()> &done, int timeoutMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

void Tour::settle(int ms)
{
    QTest::qWait(ms);
}

void Tour::tap(QWidget *widget)
{
    if (!widget)
        return;
    // Clicks the centre of the widget's own rectangle; a null widget is ignored and does not
    // settle.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    settle();
}

bool Tour::tapTag(int tag)
{
    platform::ViewController *screen = top();
    // Only a visible widget in the top screen's view counts as a tap; a hidden widget or an empty
    // stack returns false.
    QWidget *w = screen ? platform::viewWithTag(screen->view(), tag) : nullptr;
    if (!w || !w->isVisible())
        return false;
    tap(w);
    return true;
}

bool Tour::tapNamed(const QString &objectName)
{
    platform::ViewController *screen = top();
    // findChild searches the whole view tree recursively, so the named widget may be nested at any
    // depth.
    QWidget *w = screen ? screen->view()->findChild<QWidget *>(objectName) : nullptr;
    if (!w || !w->isVisible())
        return false;
    tap(w);
    return true;
}

void Tour::type(platform::TextField *field, const QString &text)
{
    if (!field)
        return;
    field->setFocus();
    // Chinese text comes through the input method, as on the phone.
    QInputMethodEvent typing;
    typing.setCommitString(text);
    QApplication::sendEvent(field, &typing);
    settle(100);
}

bool Tour::dismissAlerts()
{
    // The list is copied before any button is tapped, and button 0 of each alert is tapped. The
    // return value says whether any alert was showing.
    const QList<platform::AlertView *> alerts = platform::AlertView::visibleAlerts();
    for (platform::AlertView *alert : alerts)
        alert->tapButton(0);
    settle();
    return !alerts.isEmpty();
}

bool Tour::waitForRequestOverlayGone(bool tipsToo)
{
    // Uses the default 15 s limit. With no top screen the overlay counts as gone, and without
    // tipsToo only Indeterminate HUDs block.
    return waitFor([this, tipsToo] {
        platform::ViewController *screen = top();
        if (!screen)
            return true;
        const QList<platform::ProgressHUD *> huds = screen->view()->findChildren<platform::ProgressHUD *>();
        for (platform::ProgressHUD *hud : huds) {
            if (hud->isVisible() && (tipsToo || hud->mode() == platform::ProgressHUD::Mode::Indeterminate))
                return false;
        }
        return true;
    });
}

void Tour::backToHome()
{
    dismissAlerts();
    if (nav())
        nav()->popToRootViewControllerAnimated(false);
    settle();
}

platform::Window *Tour::window() const
{
    return m_app->window();
}

platform::NavigationController *Tour::nav() const
{
    return m_app->navigationController();
}

HomeViewController *Tour::home() const
{
    // This is the root of the stack, or null when the root is not a HomeViewController.
    return nav() ? qobject_cast<HomeViewController *>(nav()->viewControllers().value(0).get()) : nullptr;
}

platform::ViewController *Tour::top() const
{
    return nav() ? nav()->topViewController() : nullptr;
}

// Defined here, where ViewController is a complete type, so that the header's topAs template can
// upcast to QObject with only a forward declaration.
QObject *Tour::reinterpretTop() const
{
    return top();
}
