/*
 * Application delegate. On construction it hands the platform the client names and registers the
 * form screens. At launch it starts sharing, builds a full-screen window whose root is a
 * navigation stack over the home screen, installs the crash-report handler and asks for remote
 * notifications. The session it owns holds both login infos and the held map screen, and shared()
 * finds the running delegate through the platform application.
 */
#include "app/TAVOAppDelegate.h"

#include "app/ClientNames.h"
#include "app/FormScreens.h"
#include "app/NdUncaughtExceptionHandler.h"
#include "platform/share/ShareKit.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/Window.h"
#include "screens/home/HomeViewController.h"
#include "screens/offices/BsdtViewController.h"

TAVOAppDelegate::TAVOAppDelegate()
{
    // Done in the constructor, before launch, so the names are in place before anything is logged
    // or shown, and form roots can find their controllers.
    handClientNamesToPlatform();
    registerFormScreens();
}

TAVOAppDelegate::~TAVOAppDelegate() = default;

TAVOAppDelegate *TAVOAppDelegate::shared()
{
    platform::Application *application = platform::Application::sharedApplication();
    // Null when there is no application or when its delegate is of another class.
    return application ? dynamic_cast<TAVOAppDelegate *>(application->delegate()) : nullptr;
}

std::shared_ptr<BsdtViewController> TAVOAppDelegate::bsdt() const
{
    // Empty when the session holds no screen or holds one that is not a BsdtViewController.
    return std::dynamic_pointer_cast<BsdtViewController>(m_session.bsdt());
}

void TAVOAppDelegate::setBsdt(std::shared_ptr<BsdtViewController> bsdt)
{
    m_session.setBsdt(std::move(bsdt));
}

void TAVOAppDelegate::setWindow(std::unique_ptr<platform::Window> window)
{
    m_window = std::move(window);
}

platform::NavigationController *TAVOAppDelegate::navigationController() const
{
    // Null before a window is set, or when the window's root is not a navigation controller.
    return m_window ? qobject_cast<platform::NavigationController *>(m_window->rootViewController()) : nullptr;
}

bool TAVOAppDelegate::didFinishLaunchingWithOptions(platform::Application *application, const QVariantMap &)
{
    platform::ShareKit::start();
    // The window must exist before the calls on m_window below; it spans the screen bounds from
    // the origin.
    setWindow(std::make_unique<platform::Window>(QRect(QPoint(0, 0), platform::Screen::bounds().toSize())));
    // Creating the home screen fetches the remote configuration and feeds, synchronously.
    auto home = std::make_shared<HomeViewController>();
    m_window->setRootViewController(std::make_shared<platform::NavigationController>(home));
    m_window->setBackgroundColor(Qt::white);
    m_window->makeKeyAndVisible();
    // Installed once the window is visible; from here on, an escaping exception writes
    // Exception.txt.
    NdUncaughtExceptionHandler::setDefaultHandler();
    application->registerForRemoteNotificationTypes(platform::NotificationTypeBadge | platform::NotificationTypeSound
                                                    | platform::NotificationTypeAlert);
    return true;
}

void TAVOAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(platform::Application *,
                                                                       const QByteArray &token)
{
    // The token's raw bytes are logged as hex, e.g. the bytes 0x0a 0xff give "0aff".
    platform::systemLog(QStringLiteral("Receive DeviceToken: %1").arg(QString::fromLatin1(token.toHex())));
}

void TAVOAppDelegate::didFailToRegisterForRemoteNotificationsWithError(platform::Application *,
                                                                       const QString &error)
{
    platform::systemLog(QStringLiteral("注册失败，无法解析设备ID，具体错误：%1").arg(error));
}
