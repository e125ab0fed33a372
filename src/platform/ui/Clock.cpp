/*
 * today() returns the pinned date while it is valid and the system date otherwise; pinning an
 * invalid date unpins.
 */
#include "platform/ui/Clock.h"

namespace platform {

namespace {
QDate &pinned()
{
    static QDate date;
    return date;
}
} // namespace

QDate Clock::today()
{
    return pinned().isValid() ? pinned() : QDate::currentDate();
}

void Clock::pinToday(const QDate &date)
{
    pinned() = date;
}

} // namespace platform
