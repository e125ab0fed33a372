#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace platform {

// A picture that is either decoded already or a bundle name read when it is first drawn, at
// the size it is drawn. Once read it is kept until a different size is asked for.
class LazyImage
{
public:
    LazyImage() = default;
    // Implicit: a list of decoded pictures reads as a list of these.
    LazyImage(const QImage &image) : m_image(image) {}
    static LazyImage fromBundle(const QString &name);

    QString name() const { return m_name; }
    // True once a named picture has been read (and always for a decoded one).
    bool isDecoded() const { return m_name.isEmpty() || m_read; }
    bool isNull() const { return m_name.isEmpty() && m_image.isNull(); }
    // The decoded picture so far; null before the first read of a named one.
    QImage decoded() const { return m_image; }

    // As loadImage reads it.
    const QImage &image();
    // Scaled down while decoding to fill `points` at `devicePixelRatio` (what overflows is
    // cropped when drawn); a decoded picture is returned as it is.
    const QImage &imageToFill(const QSizeF &points, qreal devicePixelRatio);

private:
    QString m_name;
    QImage m_image;
    bool m_read = false;
    QSize m_readFor;   // the pixels the named picture was read to fill; invalid for full size
};

} // namespace platform
