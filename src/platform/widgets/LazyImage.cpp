#include "platform/widgets/LazyImage.h"

#include "platform/widgets/ImageView.h"

namespace platform {

LazyImage LazyImage::fromBundle(const QString &name)
{
    LazyImage image;
    image.m_name = name;
    return image;
}

const QImage &LazyImage::image()
{
    if (!m_name.isEmpty() && (!m_read || m_readFor.isValid())) {
        m_image = loadImage(m_name);
        m_read = true;
        m_readFor = QSize();
    }
    return m_image;
}

const QImage &LazyImage::imageToFill(const QSizeF &points, qreal devicePixelRatio)
{
    const QSize pixels = (points * devicePixelRatio).toSize();
    if (!m_name.isEmpty() && (!m_read || m_readFor != pixels)) {
        m_image = loadImageToFill(m_name, pixels);
        m_read = true;
        m_readFor = pixels;
    }
    return m_image;
}

} // namespace platform
