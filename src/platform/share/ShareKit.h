#pragma once

#include <QObject>
#include <QString>

namespace platform {

// The social-share kit. Started once at launch; apps register their ids before sharing.
class ShareKit
{
public:
    static void start();
    static bool isStarted();
    static void registerApp(const QString &appId);
    static QString registeredAppId();
};

} // namespace platform
