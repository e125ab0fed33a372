/*
 * Loads bundle pictures, choosing an "@2x" file on high-scale screens. It sets each image's device
 * pixel ratio so the picture's size in points stays the same whichever file or decode size is
 * used. ImageView draws a LazyImage stretched or centre-cropped. A cross-fade keeps a snapshot of
 * the previous picture while m_fade drives m_progress from 0 to 1.
 */
#include "platform/widgets/ImageView.h"

#include "platform/ui/Bundle.h"
#include "platform/ui/Screen.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <utility>

namespace platform {

namespace {
// The file loadImage reads for a name, and the device pixel ratio it gets.
std::pair<QString, qreal> variantFor(const QString &name)
{
    if (Screen::scale() >= 2) {
        const QFileInfo info(name);
        const QString dir = info.path() == QLatin1String(".") ? QString() : info.path() + QLatin1Char('/');
        const QString doubled = dir + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
        // Without such a resource the plain file is used at ratio 1.
        if (Bundle::hasResource(doubled))
            return {doubled, 2};
    }
    return {name, 1};
}
} // namespace

QImage loadImage(const QString &name)
{
    const auto [file, ratio] = variantFor(name);
    QImage image = Bundle::image(file);
    // The ratio is set only on a successfully loaded image; a failed load returns null.
    if (!image.isNull())
        image.setDevicePixelRatio(ratio);
    return image;
}

QImage loadImageToFill(const QString &name, const QSize &pixels)
{
    const auto [file, ratio] = variantFor(name);
    QImageReader reader(Bundle::resourcePath(file));
    const QSize full = reader.size();
    QSize wanted = full;
    // Example: a 1000 x 500 file for 200 x 200 pixels expands to 400 x 200, narrower than the
    // file, so 400 x 200 is decoded; targets larger than the file never upscale.
    if (full.isValid() && !pixels.isEmpty()) {
        const QSize filling = full.scaled(pixels, Qt::KeepAspectRatioByExpanding);
        if (filling.width() < full.width())
            wanted = filling;
    }
    // A decoder scaling a picture with transparency does not weigh colours by their alpha,
    // which leaves dark fringes round the shapes: such a picture is scaled premultiplied.
    const bool scaleHere = wanted != full && QImage::toPixelFormat(reader.imageFormat()).alphaUsage()
                                                 == QPixelFormat::UsesAlpha;
    // Opaque pictures are scaled by the decoder while reading.
    if (wanted != full && !scaleHere)
        reader.setScaledSize(wanted);
    QImage image = reader.read();
    if (scaleHere && !image.isNull())
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!image.isNull() && full.isValid())
        image.setDevicePixelRatio(ratio * image.width() / full.width());
    return image;
}

QSizeF pointSize(const QImage &image)
{
    return image.isNull() ? QSizeF() : image.deviceIndependentSize();
}

QSizeF pointSize(const QString &name)
{
    const auto [file, ratio] = variantFor(name);
    const QSize pixels = QImageReader(Bundle::resourcePath(file)).size();
    // An unreadable file gives an invalid size and so an empty result.
    return pixels.isValid() ? QSizeF(pixels) / ratio : QSizeF();
}

ImageView::ImageView(const LazyImage &image, QWidget *parent)
    : QWidget(parent), m_image(image)
{
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        update();
    });
    // The snapshot is dropped once the fade ends so it is not kept in memory.
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        m_previous = QImage();
        m_progress = 1.0;
        update();
    });
}

void ImageView::setImage(const LazyImage &image)
{
    m_fade.stop();
    // A plain set cancels any fade in progress and shows the new picture at full opacity.
    m_previous = QImage();
    m_progress = 1.0;
    m_image = image;
    update();
}

void ImageView::setImage(const LazyImage &image, int fadeMs)
{
    if (fadeMs <= 0) {
        setImage(image);
        return;
    }
    m_fade.stop();
    // Only what was already decoded: a named picture never drawn gives a null snapshot, and the
    // new picture then appears at full opacity with no fade.
    m_previous = m_image.decoded();
    m_image = image;
    m_progress = 0.0;
    m_fade.setDuration(fadeMs);
    m_fade.start();
    update();
}

void ImageView::setAspectFill(bool fill)
{
    m_aspectFill = fill;
    update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The old picture fades out underneath while the new one, drawn after it, fades in at
    // m_progress.
    if (!m_previous.isNull() && m_progress < 1.0) {
        p.setOpacity(1.0 - m_progress);
        drawPicture(p, m_previous);
        p.setOpacity(m_progress);
    }
    drawPicture(p, m_image.imageToFill(size(), devicePixelRatioF()));
}

void ImageView::drawPicture(QPainter &p, const QImage &image)
{
    if (image.isNull())
        return;
    // Without aspect fill the picture is stretched to the bounds.
    if (!m_aspectFill) {
        p.drawImage(QRectF(rect()), image);
        return;
    }
    // Centre crop matching the view's aspect ratio, as in the carousel's drawFilled.
    const QSizeF source = image.size();
    const QSizeF shown = QSizeF(size()).scaled(source, Qt::KeepAspectRatio);
    const QRectF from((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                      shown.width(), shown.height());
    p.drawImage(QRectF(rect()), image, from);
}

} // namespace platform
