#pragma once

#include <QImage>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace zbar {
struct zbar_video_s;
}

namespace platform {

// A video device read through ZBar's video input, one frame whenever the device has one.
// Frames arrive on the main thread as 8-bit grey images.
class ZBarCamera : public QObject
{
    Q_OBJECT
public:
    explicit ZBarCamera(QObject *parent = nullptr);
    ~ZBarCamera() override;

    // The device the reader uses when it exists ("/dev/video0").
    static QString defaultDevice();
    static bool isDevicePresent(const QString &device);

    // Opens and starts the device; false (and nothing running) when it cannot be used.
    bool start(const QString &device);
    void stop();
    bool isRunning() const { return m_video != nullptr; }

signals:
    void frameCaptured(const QImage &frame);

private:
    void readFrame();

    zbar::zbar_video_s *m_video = nullptr;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace platform
