/*
 * Decodes named pictures on demand into state shared by every copy, reading again only when a
 * different fill size is asked for. Every decode is counted per name in one table for the whole
 * process.
 */
#include "platform/widgets/LazyImage.h"

#include "platform/widgets/ImageView.h"

#include <QHash>

namespace platform {

namespace {
// Pictures are decoded on the main thread only.
QHash<QString, int> &readCounts()
{
    static QHash<QString, int> counts;
    return counts;
}

const QImage &noImage()
{
    // A static null picture, so the returned reference stays valid for an image that has no state.
    static const QImage none;
    return none;
}
} // namespace

LazyImage::LazyImage(const QImage &image) : m_state(std::make_shared<State>())
{
    m_state->image = image;
}

LazyImage LazyImage::fromBundle(const QString &name)
{
    LazyImage image;
    image.m_state = std::make_shared<State>();
    image.m_state->name = name;
    return image;
}

const QImage &LazyImage::image()
{
    if (!m_state)
        return noImage();
    State &s = *m_state;
    // A named picture is read again if it was never read or if the last read was scaled to fill. A
    // full-size read leaves readFor invalid, so later calls reuse it.
    if (!s.name.isEmpty() && (!s.read || s.readFor.isValid())) {
        s.image = loadImage(s.name);
        ++readCounts()[s.name];
        s.read = true;
        s.readFor = QSize();
    }
    return s.image;
}

const QImage &LazyImage::imageToFill(const QSizeF &points, qreal devicePixelRatio)
{
    if (!m_state)
        return noImage();
    State &s = *m_state;
    // E.g. 375×667 points at ratio 2 ask for 750×1334 pixels; asking again for the same size
    // decodes nothing.
    const QSize pixels = (points * devicePixelRatio).toSize();
    if (!s.name.isEmpty() && (!s.read || s.readFor != pixels)) {
        s.image = loadImageToFill(s.name, pixels);
        ++readCounts()[s.name];
        s.read = true;
        s.readFor = pixels;
    }
    return s.image;
}

int LazyImage::timesRead(const QString &name)
{
    return readCounts().value(name);
}

} // namespace platform
