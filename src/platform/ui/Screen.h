#pragma once

#include <QSizeF>
#include <QString>

namespace platform {

enum class UserInterfaceIdiom { Unspecified, Phone, Pad };

// The device the client believes it runs on. The desktop has no phone screen, so the
// profile is a setting: "320x568@2:phone:8.0" by default, LQ_DEVICE overrides it and
// tests may set their own.
struct DeviceProfile {
    QSizeF screenSize{320, 568};   // points
    qreal scale = 2.0;             // 0 when the screen cannot report one
    UserInterfaceIdiom idiom = UserInterfaceIdiom::Phone;
    QString systemVersion = QStringLiteral("8.0");
    qreal statusBarHeight = 20;

    // "WxH[@scale][:phone|pad|unspecified][:version]"; an unreadable text gives the default.
    static DeviceProfile fromString(const QString &text);
};

class Screen
{
public:
    static const DeviceProfile &profile();
    static void setProfile(const DeviceProfile &profile);

    static QSizeF bounds() { return profile().screenSize; }
    static qreal scale() { return profile().scale; }
    static bool canReportScale() { return profile().scale > 0; }
    static UserInterfaceIdiom idiom() { return profile().idiom; }
    static QString systemVersion() { return profile().systemVersion; }
    // Major system version as a number ("8.0" gives 8).
    static int systemMajorVersion();
    static QSizeF statusBarSize() { return {bounds().width(), profile().statusBarHeight}; }
};

} // namespace platform
