#include "platform/share/ShareKit.h"

namespace platform {

namespace {
struct State {
    bool started = false;
    QString appId;
};
State &state()
{
    static State s;
    return s;
}
} // namespace

void ShareKit::start()
{
    state().started = true;
}

bool ShareKit::isStarted()
{
    return state().started;
}

void ShareKit::registerApp(const QString &appId)
{
    state().appId = appId;
}

QString ShareKit::registeredAppId()
{
    return state().appId;
}

} // namespace platform
