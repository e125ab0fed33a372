/*
 * Runs startTest at load, before main: test paths on, clock pinned to kTestToday.
 */
#include "common/TestStart.h"

#include "platform/ui/Clock.h"

#include <QStandardPaths>
#include <QtGlobal>

namespace {
void startTest()
{
    QStandardPaths::setTestModeEnabled(true);
    platform::Clock::pinToday(TestStart::kTestToday);
}
} // namespace

Q_CONSTRUCTOR_FUNCTION(startTest)
