#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <cstdint>

class QLabel;
class QWidget;
namespace platform {
class GestureRecognizer;
}

// The notice ticker at the top of the home screen: one label per notice of the configuration,
// one shown at a time, the next every 3 seconds for the life of the process.
class HomeNoticeTicker : public QObject
{
    Q_OBJECT
public:
    HomeNoticeTicker();
    ~HomeNoticeTicker() override;

    // The icon and the labels in `bar` (width × height); starts the timer.
    void fill(QWidget *bar, float width, float height);
    // One step: the next label, after the last the first.
    void handleMaxShowTimer();
    // The addresses of the notices that carry a label's tag (tags are unique: one at most).
    static QStringList addressesForTag(int tag);

    int noticeIndex() const { return _noticeIndex; }
    QList<QLabel *> labels() const;
    QTimer *showTimer() const { return _showTimer; }

signals:
    void noticeTapped(platform::GestureRecognizer *recognizer);

private:
    QPointer<QTimer> _showTimer;
    std::int32_t _noticeIndex = 0;
    QList<QPointer<QLabel>> _noticeLableArray;
};
