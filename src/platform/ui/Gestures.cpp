/*
 * Recognizers watch mouse events on the view they are parented to: a tap fires when press and
 * release lie less than 10 pixels apart, a swipe when the dominant axis moved at least
 * kMinimumDistance in a direction the mask accepts. A recognized gesture consumes the release, so
 * the view never receives it; the press always passes through.
 */
#include "platform/ui/Gestures.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

GestureRecognizer::GestureRecognizer(QWidget *view)
    : QObject(view), m_view(view)
{
    // Parented to the view, so the filter lives exactly as long as the view.
    view->installEventFilter(this);
}

TapGestureRecognizer::TapGestureRecognizer(QWidget *view)
    : GestureRecognizer(view)
{
}

bool TapGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_pressed = true;
        m_pressPos = static_cast<QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonRelease:
        if (m_pressed) {
            m_pressed = false;
            const QPoint d = static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressPos;
            // Manhattan distance: press (0,0), release (4,5) gives 9, a tap; release (6,5) gives
            // 11, not a tap.
            if (d.manhattanLength() < 10) {
                emit recognized(this);
                return true;
            }
        }
        break;
    default:
        break;
    }
    return false;
}

SwipeGestureRecognizer::SwipeGestureRecognizer(QWidget *view, int direction)
    : GestureRecognizer(view), m_direction(direction)
{
}

bool SwipeGestureRecognizer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        m_pressed = true;
        m_pressPos = static_cast<QMouseEvent *>(event)->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressed) {
        m_pressed = false;
        const QPoint d = static_cast<QMouseEvent *>(event)->position().toPoint() - m_pressPos;
        int dir = 0;
        // The moved axis must strictly dominate: with |dx| equal to |dy| no direction is chosen,
        // while d = (-60, 20) picks SwipeLeft when 60 reaches the minimum.
        if (qAbs(d.x()) >= kMinimumDistance && qAbs(d.x()) > qAbs(d.y()))
            dir = d.x() > 0 ? SwipeRight : SwipeLeft;
        else if (qAbs(d.y()) >= kMinimumDistance && qAbs(d.y()) > qAbs(d.x()))
            dir = d.y() > 0 ? SwipeDown : SwipeUp;
        // m_direction is a bitmask of Swipe values; dir 0 matches nothing.
        if (dir & m_direction) {
            emit recognized(this);
            return true;
        }
    }
    return false;
}

} // namespace platform
