#pragma once

class QWidget;

namespace platform {

// Opt-in start-up probe for the benchmarks. With the environment variable
// LQ_FIRST_FRAME_EXIT set, the first window made visible prints one line on stdout once its
// first frame has been painted:
//   first-frame <steady clock, microseconds> rss-kb <resident memory in kB>
// and then quits the application. Without the variable it does nothing.
namespace FirstFrameProbe {
bool enabled();
void watch(QWidget *window);
} // namespace FirstFrameProbe

} // namespace platform
