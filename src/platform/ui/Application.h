#pragma once

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace platform {

class Application;
class Window;

// The application's life-cycle callbacks; all run on the main thread.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;
    virtual bool didFinishLaunchingWithOptions(Application *application, const QVariantMap &options) = 0;
    virtual void didRegisterForRemoteNotificationsWithDeviceToken(Application *, const QByteArray &) {}
    virtual void didFailToRegisterForRemoteNotificationsWithError(Application *, const QString &) {}
    virtual void didReceiveRemoteNotification(Application *, const QVariantMap &) {}
    virtual void applicationWillResignActive(Application *) {}
    virtual void applicationDidEnterBackground(Application *) {}
    virtual void applicationWillEnterForeground(Application *) {}
    virtual void applicationDidBecomeActive(Application *) {}
    virtual void applicationWillTerminate(Application *) {}
    virtual Window *window() const = 0;
};

// What an uncaught exception reports.
struct Exception {
    QString name;
    QString reason;
    QStringList callStackSymbols;
};
using UncaughtExceptionHandler = void (*)(const Exception &);

enum RemoteNotificationType { NotificationTypeBadge = 1, NotificationTypeSound = 2, NotificationTypeAlert = 4 };

class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    ~Application() override;

    static Application *sharedApplication();

    ApplicationDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(std::unique_ptr<ApplicationDelegate> delegate);
    Window *keyWindow() const;

    // There is no push service on this platform: registration always fails, asynchronously.
    void registerForRemoteNotificationTypes(int types);

    // Catches exceptions that escape an event handler and reports them as uncaught.
    bool notify(QObject *receiver, QEvent *event) override;

    static void setUncaughtExceptionHandler(UncaughtExceptionHandler handler);
    static UncaughtExceptionHandler uncaughtExceptionHandler();
    // Reports the exception in flight (call from a catch block) to the handler.
    static void reportCurrentException();
    static QStringList currentCallStackSymbols();

private:
    std::unique_ptr<ApplicationDelegate> m_delegate;
};

// Runs the application loop with a delegate of the given class.
int applicationMain(int argc, char **argv, const std::function<std::unique_ptr<ApplicationDelegate>()> &makeDelegate);

template<typename Delegate>
int applicationMain(int argc, char **argv)
{
    return applicationMain(argc, argv, [] { return std::make_unique<Delegate>(); });
}

} // namespace platform
