#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace platform {

// Recognisers watch one view and emit recognized() with the view as sender context.
class GestureRecognizer : public QObject
{
    Q_OBJECT
public:
    QWidget *view() const { return m_view; }

signals:
    void recognized(platform::GestureRecognizer *recognizer);

protected:
    explicit GestureRecognizer(QWidget *view);
    QWidget *m_view;
};

class TapGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    // Attaches to the view, which owns the recogniser.
    explicit TapGestureRecognizer(QWidget *view);
    int numberOfTapsRequired = 1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint m_pressPos;
    bool m_pressed = false;
};

enum SwipeDirection { SwipeRight = 1, SwipeLeft = 2, SwipeUp = 4, SwipeDown = 8 };

class SwipeGestureRecognizer : public GestureRecognizer
{
    Q_OBJECT
public:
    SwipeGestureRecognizer(QWidget *view, int direction);
    int direction() const { return m_direction; }
    static constexpr int kMinimumDistance = 40;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_direction;
    QPoint m_pressPos;
    bool m_pressed = false;
};

} // namespace platform
