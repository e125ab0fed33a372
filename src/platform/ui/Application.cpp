/*
 * Wraps QApplication so that an exception escaping the terminate path, an event handler or the
 * start-up in applicationMain is described (demangled type name, what() text, a backtrace) and
 * passed to one process-wide handler before the process aborts. It also turns Qt's
 * application-state changes and aboutToQuit into the delegate's life-cycle callbacks and queues
 * the launch callback to run once the event loop starts. The handler is a plain global set through
 * setUncaughtExceptionHandler; with none set, such exceptions still abort, only without a report.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Window.h"

#include <QTimer>

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace platform {

namespace {
// Shared by every path that reports; null means nothing is reported.
UncaughtExceptionHandler g_handler = nullptr;

QString demangle(const char *name)
{
    int status = 0;
    // __cxa_demangle returns a malloc'd string, or null with a nonzero status, in which case the
    // mangled name itself is shown; freeing null does nothing.
    char *plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    QString result = QString::fromUtf8(status == 0 && plain ? plain : name);
    std::free(plain);
    return result;
}

Exception describe(std::exception_ptr error)
{
    Exception e;
    // The stack is captured when the report is made, in the catch block or terminate handler, not
    // at the throw.
    e.callStackSymbols = Application::currentCallStackSymbols();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &ex) {
        e.name = demangle(typeid(ex).name());
        e.reason = QString::fromUtf8(ex.what());
    } catch (...) {
        // Valid only while inside the catch block: it names the type of the exception being
        // handled, for throws that are not std::exception.
        const std::type_info *type = abi::__cxa_current_exception_type();
        e.name = type ? demangle(type->name()) : QStringLiteral("UnknownException");
    }
    return e;
}

[[noreturn]] void terminateWithReport()
{
    // std::terminate can run with no exception in flight; then the pointer is null and it only
    // aborts.
    if (std::exception_ptr error = std::current_exception(); error && g_handler)
        g_handler(describe(error));
    std::abort();
}
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    std::set_terminate(terminateWithReport);
    // Qt's own default is a 9-point font drawn at 12 pixels; texts nobody sizes read as the phone's.
    setFont(defaultFont());
    connect(this, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (!m_delegate)
            return;
        // Hidden and Suspended both count as background; no state here leads to
        // applicationWillEnterForeground.
        if (state == Qt::ApplicationActive)
            m_delegate->applicationDidBecomeActive(this);
        else if (state == Qt::ApplicationInactive)
            m_delegate->applicationWillResignActive(this);
        else if (state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended)
            m_delegate->applicationDidEnterBackground(this);
    });
    connect(this, &QCoreApplication::aboutToQuit, this, [this] {
        if (m_delegate)
            m_delegate->applicationWillTerminate(this);
    });
}

Application::~Application() = default;

Application *Application::sharedApplication()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

void Application::setDelegate(std::unique_ptr<ApplicationDelegate> delegate)
{
    m_delegate = std::move(delegate);
}

Window *Application::keyWindow() const
{
    return Window::keyWindow();
}

void Application::registerForRemoteNotificationTypes(int)
{
    // Queued so the failure reaches the delegate after this call has returned; the requested types
    // are ignored.
    QTimer::singleShot(0, this, [this] {
        if (m_delegate)
            m_delegate->didFailToRegisterForRemoteNotificationsWithError(
                this, QStringLiteral("remote notifications are not available: this platform has no push service"));
    });
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // Works because it runs inside the catch block, where current_exception still holds the
        // error.
        reportCurrentException();
        std::abort();
    }
}

void Application::setUncaughtExceptionHandler(UncaughtExceptionHandler handler)
{
    g_handler = handler;
}

UncaughtExceptionHandler Application::uncaughtExceptionHandler()
{
    return g_handler;
}

void Application::reportCurrentException()
{
    // Outside a catch block current_exception is null and nothing is reported.
    if (std::exception_ptr error = std::current_exception(); error && g_handler)
        g_handler(describe(error));
}

QStringList Application::currentCallStackSymbols()
{
    void *frames[64];
    // At most 64 frames; backtrace_symbols returns one malloc'd block freed in one call, or null,
    // which yields an empty list.
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    QStringList list;
    for (int i = 0; symbols && i < count; ++i)
        list.append(QString::fromLocal8Bit(symbols[i]));
    std::free(symbols);
    return list;
}

int applicationMain(int argc, char **argv, const std::function<std::unique_ptr<ApplicationDelegate>()> &makeDelegate)
{
    Application app(argc, argv);
    try {
        app.setDelegate(makeDelegate());
        // Runs once exec has started the loop; the delegate's boolean result is not used.
        QTimer::singleShot(0, &app, [&app] {
            if (app.delegate())
                app.delegate()->didFinishLaunchingWithOptions(&app, {});
        });
        return app.exec();
    } catch (...) {
        Application::reportCurrentException();
        std::abort();
    }
}

} // namespace platform
