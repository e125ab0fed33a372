#include "platform/widgets/ImageView.h"

#include "platform/ui/Bundle.h"
#include "platform/ui/Screen.h"

#include <QFileInfo>
#include <QPainter>

namespace platform {

QImage loadImage(const QString &name)
{
    if (Screen::scale() >= 2) {
        const QFileInfo info(name);
        const QString dir = info.path() == QLatin1String(".") ? QString() : info.path() + QLatin1Char('/');
        const QString doubled = dir + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
        if (Bundle::hasResource(doubled)) {
            QImage image = Bundle::image(doubled);
            image.setDevicePixelRatio(2);
            return image;
        }
    }
    return Bundle::image(name);
}

QSizeF pointSize(const QImage &image)
{
    return image.isNull() ? QSizeF() : image.deviceIndependentSize();
}

ImageView::ImageView(const QImage &image, QWidget *parent)
    : QWidget(parent), m_image(image)
{
}

void ImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void ImageView::setAspectFill(bool fill)
{
    m_aspectFill = fill;
    update();
}

void ImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_aspectFill) {
        p.drawImage(rect(), m_image);
        return;
    }
    const QSizeF source = m_image.size();
    QSizeF shown = QSizeF(size()).scaled(source, Qt::KeepAspectRatio);
    const QRectF from((source.width() - shown.width()) / 2, (source.height() - shown.height()) / 2,
                      shown.width(), shown.height());
    p.drawImage(QRectF(rect()), m_image, from);
}

} // namespace platform
