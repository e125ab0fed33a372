#pragma once

#include "model/LoginInfo.h"
#include "model/NsrxxLoginInfo.h"
#include "platform/ui/Application.h"

#include <memory>

class BsdtViewController;

namespace platform {
class NavigationController;
class Window;
} // namespace platform

// The application delegate: builds the window and the navigation stack at launch and
// holds the run's shared state (in memory only; a new run starts logged out).
class TAVOAppDelegate : public platform::ApplicationDelegate
{
public:
    TAVOAppDelegate();
    ~TAVOAppDelegate() override;

    // The delegate of the running application.
    static TAVOAppDelegate *shared();

    bool didFinishLaunchingWithOptions(platform::Application *application, const QVariantMap &options) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(platform::Application *, const QByteArray &token) override;
    void didFailToRegisterForRemoteNotificationsWithError(platform::Application *, const QString &error) override;

    platform::Window *window() const override { return m_window.get(); }
    void setWindow(std::unique_ptr<platform::Window> window);

    std::shared_ptr<LoginInfo> loginInfo() const { return m_loginInfo; }
    void setLoginInfo(std::shared_ptr<LoginInfo> info) { m_loginInfo = std::move(info); }
    std::shared_ptr<NsrxxLoginInfo> nsrxxLoginInfo() const { return m_nsrxxLoginInfo; }
    void setNsrxxLoginInfo(std::shared_ptr<NsrxxLoginInfo> info) { m_nsrxxLoginInfo = std::move(info); }
    std::shared_ptr<BsdtViewController> bsdt() const { return m_bsdt; }
    void setBsdt(std::shared_ptr<BsdtViewController> bsdt) { m_bsdt = std::move(bsdt); }

    platform::NavigationController *navigationController() const;

private:
    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<LoginInfo> m_loginInfo;
    std::shared_ptr<NsrxxLoginInfo> m_nsrxxLoginInfo;
    std::shared_ptr<BsdtViewController> m_bsdt;
};
