#pragma once

#include "platform/ui/ViewController.h"

#include <QList>
#include <QWidget>

// What a user sees of a set of screens: a screen counts as shown when its view is visible
// and not clipped away, and the widget under a point of the window tells whose view is drawn
// on top there.
namespace shownscreens {

inline bool isShown(platform::ViewController *screen)
{
    return screen && screen->isViewLoaded() && screen->view()->isVisible()
        && !screen->view()->visibleRegion().isEmpty();
}

// The screens of the list that are shown, in list order.
inline QList<platform::ViewController *> shownAmong(const QList<platform::ViewController *> &screens)
{
    QList<platform::ViewController *> shown;
    for (platform::ViewController *screen : screens) {
        if (isShown(screen))
            shown << screen;
    }
    return shown;
}

// Whether the widget at the window's point belongs to the screen's view.
inline bool drawnAt(const QWidget *window, const QPoint &point, platform::ViewController *screen)
{
    QWidget *w = window->childAt(point);
    return w && screen->isViewLoaded() && (w == screen->view() || screen->view()->isAncestorOf(w));
}

} // namespace shownscreens
