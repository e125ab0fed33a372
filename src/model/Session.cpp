/*
 * Keeps one process-wide pointer to the newest session and signals when a held record is replaced.
 * Setters compare pointers, so storing the same object again emits nothing.
 */
#include "model/Session.h"

namespace {
Session *g_current = nullptr;
}

Session::Session()
{
    g_current = this;
}

Session::~Session()
{
    // Only the current session clears the pointer, so destroying an older session leaves the newer
    // one current.
    if (g_current == this)
        g_current = nullptr;
}

Session *Session::current()
{
    return g_current;
}

void Session::setLoginInfo(std::shared_ptr<LoginInfo> info)
{
    if (info == m_loginInfo)
        return;
    m_loginInfo = std::move(info);
    emit loginInfoChanged();
}

void Session::setNsrxxLoginInfo(std::shared_ptr<NsrxxLoginInfo> info)
{
    if (info == m_nsrxxLoginInfo)
        return;
    m_nsrxxLoginInfo = std::move(info);
    emit nsrxxLoginInfoChanged();
}

void Session::setBsdt(std::shared_ptr<platform::ViewController> screen)
{
    if (screen == m_bsdt)
        return;
    m_bsdt = std::move(screen);
    emit bsdtChanged();
}
