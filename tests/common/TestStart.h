#pragma once

#include <QDate>

// What every test executable gets before its first line runs (TestStart.cpp, which
// tests/CMakeLists.txt links into each one):
// - QStandardPaths' test mode, so settings, caches and data go to the test folders and never
//   touch the user's own;
// - the client's clock pinned to kTestToday, so no result moves when a run crosses midnight.
namespace TestStart {
inline const QDate kTestToday{2015, 8, 15};
} // namespace TestStart
