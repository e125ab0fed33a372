/*
 * When the environment variable is set, watch installs a filter on the first window's QWindow; on
 * its first real expose a queued report prints the steady-clock time in microseconds and the
 * resident memory read from /proc, then quits. Only the first watch call made with a window while
 * enabled takes effect; later calls return at once.
 */
#include "platform/ui/FirstFrameProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <chrono>
#include <cstdio>

namespace platform::FirstFrameProbe {

namespace {
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line reads like "VmRSS:  12345 kB": after the prefix and trimming, the first field
        // is the number; -1 when the file or the line is absent.
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

void report()
{
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    std::printf("first-frame %lld rss-kb %ld\n", static_cast<long long>(now), residentKb());
    std::fflush(stdout);
    QCoreApplication::quit();
}

// The widget window paints its first frame while handling its first expose; a call queued
// from there runs once that frame is done.
class ExposeWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        // isExposed skips exposes that announce the window being hidden; m_done makes the report
        // fire once.
        if (event->type() == QEvent::Expose && window && window->isExposed() && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [] { report(); });
        }
        return false;
    }

private:
    bool m_done = false;
};
} // namespace

bool enabled()
{
    // Read once per process; later changes to the environment are not seen.
    static const bool on = qEnvironmentVariableIsSet("LQ_FIRST_FRAME_EXIT");
    return on;
}

void watch(QWidget *window)
{
    if (!enabled() || !window)
        return;
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    // The QWindow is created here so windowHandle is non-null below.
    window->winId();   // makes the QWindow that receives the expose
    // The watcher is parented to the widget and goes with it.
    window->windowHandle()->installEventFilter(new ExposeWatcher(window));
}

} // namespace platform::FirstFrameProbe
