#pragma once

#include "model/LoginInfo.h"
#include "model/NsrxxLoginInfo.h"

#include <QObject>

#include <memory>

namespace platform {
class ViewController;
}

// What the run holds between screens: the personal login and the school login (none means
// logged out) and the one map screen, made by whichever screen needs it first. Memory only:
// a new run starts logged out. The application delegate owns the session; screens reach it
// through current() and never through the delegate.
class Session : public QObject
{
    Q_OBJECT
public:
    // The newest session becomes the current one.
    Session();
    ~Session() override;

    // The session of the running client; none while no delegate exists.
    static Session *current();

    std::shared_ptr<LoginInfo> loginInfo() const { return m_loginInfo; }
    void setLoginInfo(std::shared_ptr<LoginInfo> info);
    std::shared_ptr<NsrxxLoginInfo> nsrxxLoginInfo() const { return m_nsrxxLoginInfo; }
    void setNsrxxLoginInfo(std::shared_ptr<NsrxxLoginInfo> info);
    std::shared_ptr<platform::ViewController> bsdt() const { return m_bsdt; }
    void setBsdt(std::shared_ptr<platform::ViewController> screen);

signals:
    // Another record, or none, is held; a held record filled in place is not announced.
    void loginInfoChanged();
    void nsrxxLoginInfoChanged();
    void bsdtChanged();

private:
    std::shared_ptr<LoginInfo> m_loginInfo;
    std::shared_ptr<NsrxxLoginInfo> m_nsrxxLoginInfo;
    std::shared_ptr<platform::ViewController> m_bsdt;
};
