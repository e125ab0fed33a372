/*
 * Reads frames from a video device through ZBar's C video interface, driven by the Qt event loop
 * rather than a thread. start opens the device and watches its descriptor with a socket notifier.
 * Each time the descriptor is readable, readFrame takes one image, converts it to grey, copies it
 * into a QImage and emits it. stop may be called at any time, even from a frame's receiver, and
 * start calls it first so only one device is open at a time.
 */
#include "platform/scan/ZBarCamera.h"

#include <QFileInfo>
#include <QSocketNotifier>

#include <zbar.h>

namespace platform {

namespace {
// The Y800 format code: one 8-bit grey byte per pixel, matching QImage::Format_Grayscale8.
constexpr unsigned long kY800 = zbar_fourcc('Y', '8', '0', '0');
}

ZBarCamera::ZBarCamera(QObject *parent)
    : QObject(parent)
{
}

ZBarCamera::~ZBarCamera()
{
    stop();
}

QString ZBarCamera::defaultDevice()
{
    return QStringLiteral("/dev/video0");
}

bool ZBarCamera::isDevicePresent(const QString &device)
{
    return QFileInfo::exists(device);
}

bool ZBarCamera::start(const QString &device)
{
    // Any running device is closed first, so a failed start leaves nothing running.
    stop();
    if (!isDevicePresent(device))
        return false;
    zbar::zbar_video_t *video = zbar::zbar_video_create();
    if (!video)
        return false;
    // encodeName gives the file-system encoding of the path that ZBar's C call expects.
    const QByteArray path = QFile::encodeName(device);
    // Frames are polled from the event loop, so the device must hand out a descriptor to watch.
    if (zbar::zbar_video_open(video, path.constData()) != 0 || zbar::zbar_negotiate_format(video, nullptr) != 0
        || zbar::zbar_video_get_fd(video) < 0 || zbar::zbar_video_enable(video, 1) != 0) {
        zbar::zbar_video_destroy(video);
        return false;
    }
    m_video = video;
    m_notifier = new QSocketNotifier(zbar::zbar_video_get_fd(video), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ZBarCamera::readFrame);
    return true;
}

void ZBarCamera::stop()
{
    if (m_notifier) {
        // May run from the notifier's own signal (a frame's receiver stops the camera).
        m_notifier->setEnabled(false);
        m_notifier->deleteLater();
        m_notifier = nullptr;
    }
    if (m_video) {
        // Streaming is switched off before the video object is destroyed.
        zbar::zbar_video_enable(m_video, 0);
        zbar::zbar_video_destroy(m_video);
        m_video = nullptr;
    }
}

void ZBarCamera::readFrame()
{
    if (!m_video)
        return;
    zbar::zbar_image_t *raw = zbar::zbar_video_next_image(m_video);
    if (!raw) {
        // The device went away or failed: stop rather than spin on a broken descriptor.
        stop();
        return;
    }
    zbar::zbar_image_t *grey = zbar::zbar_image_convert(raw, kY800);
    // The raw image is freed whether or not the conversion worked.
    zbar::zbar_image_destroy(raw);
    // A failed conversion drops only this frame; the camera keeps running.
    if (!grey)
        return;
    const int width = int(zbar::zbar_image_get_width(grey));
    const int height = int(zbar::zbar_image_get_height(grey));
    const auto *data = static_cast<const uchar *>(zbar::zbar_image_get_data(grey));
    QImage frame;
    // Guards against a buffer shorter than width times height; for example, 640 by 480 needs at
    // least 307200 bytes.
    if (data && width > 0 && height > 0
        && zbar::zbar_image_get_data_length(grey) >= static_cast<unsigned long>(width) * static_cast<unsigned long>(height))
        frame = QImage(data, width, height, width, QImage::Format_Grayscale8).copy();
    zbar::zbar_image_destroy(grey);
    if (!frame.isNull())
        emit frameCaptured(frame);
}

} // namespace platform
