#pragma once

#include <functional>

class QWidget;

namespace platform {

// A fade transition on a view: its new content fades in over the given time (ease in and
// out). Call it when the view's content changes, before or after the change.
void fadeTransition(QWidget *view, double seconds = 0.3);

// Animates a view's opacity from `from` to `to`; the effect is removed at the end.
// Calls `finished` (if any) once the fade has run, unless the view went first or a newer
// fade replaced this one.
void fadeView(QWidget *view, double from, double to, double seconds, std::function<void()> finished = {});

} // namespace platform
