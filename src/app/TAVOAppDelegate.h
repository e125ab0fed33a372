#pragma once

#include "model/Session.h"
#include "platform/ui/Application.h"

#include <memory>

class BsdtViewController;

namespace platform {
class NavigationController;
class Window;
} // namespace platform

// The application delegate: builds the window and the navigation stack at launch and owns
// the run's session; its accessors of the held state forward to it.
class TAVOAppDelegate : public platform::ApplicationDelegate
{
public:
    TAVOAppDelegate();
    ~TAVOAppDelegate() override;

    // The running application's delegate, when it is one of this class.
    static TAVOAppDelegate *shared();

    bool didFinishLaunchingWithOptions(platform::Application *application, const QVariantMap &options) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(platform::Application *, const QByteArray &token) override;
    void didFailToRegisterForRemoteNotificationsWithError(platform::Application *, const QString &error) override;

    platform::Window *window() const override { return m_window.get(); }
    void setWindow(std::unique_ptr<platform::Window> window);

    std::shared_ptr<LoginInfo> loginInfo() const { return m_session.loginInfo(); }
    void setLoginInfo(std::shared_ptr<LoginInfo> info) { m_session.setLoginInfo(std::move(info)); }
    std::shared_ptr<NsrxxLoginInfo> nsrxxLoginInfo() const { return m_session.nsrxxLoginInfo(); }
    void setNsrxxLoginInfo(std::shared_ptr<NsrxxLoginInfo> info) { m_session.setNsrxxLoginInfo(std::move(info)); }
    std::shared_ptr<BsdtViewController> bsdt() const;
    void setBsdt(std::shared_ptr<BsdtViewController> bsdt);

    platform::NavigationController *navigationController() const;

private:
    std::unique_ptr<platform::Window> m_window;
    // After the window: the held map screen goes before the navigation stack.
    Session m_session;
};
