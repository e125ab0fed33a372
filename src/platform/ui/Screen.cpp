/*
 * Keeps a single profile for the whole process, read from LQ_DEVICE on first use or else built
 * from the defaults, and parses profile strings. Screen's static accessors all read this profile,
 * and setProfile() replaces it for every later reader.
 */
#include "platform/ui/Screen.h"

#include <QRegularExpression>

namespace platform {

namespace {
DeviceProfile &current()
{
    static DeviceProfile profile = [] {
        const QString env = qEnvironmentVariable("LQ_DEVICE");
        return env.isEmpty() ? DeviceProfile{} : DeviceProfile::fromString(env);
    }();
    return profile;
}
} // namespace

DeviceProfile DeviceProfile::fromString(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(
        R"(^\s*(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)(?:@(\d+(?:\.\d+)?))?(?::(phone|pad|unspecified))?(?::([\d.]+))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    DeviceProfile p;
    const auto m = re.match(text);
    if (!m.hasMatch())
        return p;
    // Example: "640x1136@1:pad:8.0" gives size 640x1136, scale 1, Pad and version "8.0". "320x568"
    // alone keeps the default scale, idiom and version.
    p.screenSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    if (m.capturedLength(3))
        p.scale = m.captured(3).toDouble();
    const QString idiom = m.captured(4).toLower();
    if (idiom == QLatin1String("pad"))
        p.idiom = UserInterfaceIdiom::Pad;
    else if (idiom == QLatin1String("unspecified"))
        p.idiom = UserInterfaceIdiom::Unspecified;
    if (m.capturedLength(5))
        p.systemVersion = m.captured(5);
    return p;
}

const DeviceProfile &Screen::profile()
{
    return current();
}

void Screen::setProfile(const DeviceProfile &profile)
{
    current() = profile;
}

int Screen::systemMajorVersion()
{
    // "8.0" gives 8; an empty or non-numeric first part gives 0 through toInt().
    return systemVersion().section(QLatin1Char('.'), 0, 0).toInt();
}

} // namespace platform
