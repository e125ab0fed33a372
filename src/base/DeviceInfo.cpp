/*
 * Sorts the device into layout classes from the platform screen's idiom, scale and height.
 */
#include "base/DeviceInfo.h"

#include "platform/ui/Screen.h"

using platform::Screen;
using platform::UserInterfaceIdiom;

namespace DeviceInfo {

bool isRunningOniPhone()
{
    const UserInterfaceIdiom idiom = Screen::idiom();
    // An unspecified idiom counts as a phone.
    return idiom == UserInterfaceIdiom::Unspecified || idiom == UserInterfaceIdiom::Phone;
}

unsigned currentResolution()
{
    if (!isRunningOniPhone())
        return Screen::canReportScale() ? 5 : 4;
    if (!Screen::canReportScale())
        return 1;
    // Physical pixel height: e.g. 480 points at scale 2 gives 960, which is class 2, and 568 at
    // scale 2 gives 1136, which is class 3.
    const float pixels = float(Screen::bounds().height()) * float(Screen::scale());
    if (pixels <= 480.0f)
        return 1;
    if (pixels <= 960.0f)
        return 2;
    return 3;
}

bool isRunningOniPhone5()
{
    return currentResolution() == 3;
}

QSizeF getScreenSize()
{
    return Screen::bounds();
}

QSizeF getStatusSize()
{
    return Screen::statusBarSize();
}

} // namespace DeviceInfo
