#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace platform {

// A picture that is either decoded already or a bundle name read when it is first drawn, at
// the size it is drawn. Once read it is kept until a different size is asked for. Copies
// share what is read: a picture read through one copy is there for every copy, so handing a
// copy to a view again decodes nothing.
class LazyImage
{
public:
    LazyImage() = default;
    // Implicit: a list of decoded pictures reads as a list of these.
    LazyImage(const QImage &image);
    static LazyImage fromBundle(const QString &name);

    QString name() const { return m_state ? m_state->name : QString(); }
    // True once a named picture has been read (and always for a decoded one).
    bool isDecoded() const { return !m_state || m_state->name.isEmpty() || m_state->read; }
    bool isNull() const { return !m_state || (m_state->name.isEmpty() && m_state->image.isNull()); }
    // The decoded picture so far; null before the first read of a named one.
    QImage decoded() const { return m_state ? m_state->image : QImage(); }

    // As loadImage reads it.
    const QImage &image();
    // Scaled down while decoding to fill `points` at `devicePixelRatio` (what overflows is
    // cropped when drawn); a decoded picture is returned as it is.
    const QImage &imageToFill(const QSizeF &points, qreal devicePixelRatio);

    // How often the named picture has been decoded in this run, by any LazyImage.
    static int timesRead(const QString &name);

private:
    struct State {
        QString name;
        QImage image;
        bool read = false;
        QSize readFor; // the pixels the named picture was read to fill; invalid for full size
    };
    std::shared_ptr<State> m_state;
};

} // namespace platform
