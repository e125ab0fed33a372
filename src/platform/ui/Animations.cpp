#include "platform/ui/Animations.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>
#include <QWidget>

namespace platform {

void fadeView(QWidget *view, double from, double to, double seconds, std::function<void()> finished)
{
    if (!view)
        return;
    // A running fade on the view is replaced (setGraphicsEffect deletes the old effect and
    // with it its animation).
    auto *effect = new QGraphicsOpacityEffect(view);
    effect->setOpacity(from);
    view->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(int(seconds * 1000));
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QPointer<QGraphicsOpacityEffect> guard(effect);
    QObject::connect(animation, &QPropertyAnimation::finished, view, [view, guard, finished] {
        // The effect owns the animation that is finishing: drop it, and report, once the
        // signal is done.
        QTimer::singleShot(0, view, [view, guard, finished] {
            if (!guard)
                return;   // replaced by a newer fade
            if (view->graphicsEffect() == guard)
                view->setGraphicsEffect(nullptr);
            if (finished)
                finished();
        });
    });
    animation->start();
}

void fadeTransition(QWidget *view, double seconds)
{
    fadeView(view, 0.0, 1.0, seconds);
}

} // namespace platform
