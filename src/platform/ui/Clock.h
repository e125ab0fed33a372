#pragma once

#include <QDate>

namespace platform {

// Today's date, for every part of the client that needs one. Tests pin it, so that nothing
// they check moves when a run crosses midnight.
class Clock
{
public:
    static QDate today();
    // From now on today() is this date; an invalid date goes back to the system clock.
    static void pinToday(const QDate &date);
};

} // namespace platform
