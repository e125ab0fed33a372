#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

#include <functional>

class HomeViewController;
class QWidget;
class TAVOAppDelegate;

namespace platform {
class NavigationController;
class TextField;
class ViewController;
class Window;
} // namespace platform

// Drives the running client like a user (taps, typing) and keeps one picture per step.
class Tour
{
public:
    Tour(TAVOAppDelegate *app, const QDir &folder);

    // Saves the window as "NN-name.png".
    void shot(const QString &name);
    // Notes a step that could not be taken; the tour goes on.
    void skip(const QString &step, const QString &why);

    bool waitFor(const std::function<bool()> &done, int timeoutMs = 15000);
    // Lets the screen settle: animations, the first layout and paint.
    void settle(int ms = 400);
    void tap(QWidget *widget);
    bool tapTag(int tag);
    bool tapNamed(const QString &objectName);
    void type(platform::TextField *field, const QString &text);
    bool dismissAlerts();
    // Waits for the spinner of a running request to go; with tipsToo also for a tip.
    bool waitForRequestOverlayGone(bool tipsToo = false);
    void backToHome();

    platform::Window *window() const;
    platform::NavigationController *nav() const;
    HomeViewController *home() const;
    platform::ViewController *top() const;
    template<typename T> T *topAs() const { return qobject_cast<T *>(reinterpretTop()); }

    int shots() const { return m_step; }
    const QStringList &skipped() const { return m_skipped; }

private:
    QObject *reinterpretTop() const;

    TAVOAppDelegate *m_app;
    QDir m_folder;
    int m_step = 0;
    QStringList m_skipped;
};
