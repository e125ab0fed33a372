#pragma once

#include "platform/widgets/LazyImage.h"

#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

namespace platform {

// Loads a bundle picture, taking the "@2x" variant on a screen of scale 2 or more; the
// image's device pixel ratio then makes its size in points the same as the plain one.
QImage loadImage(const QString &name);
// Reads the same picture scaled down while decoding, so that it just fills `pixels` keeping
// its aspect ratio; one no larger is read as it is. Its size in points stays that of loadImage.
QImage loadImageToFill(const QString &name, const QSize &pixels);
// Size in points of a picture loaded by loadImage (0 x 0 when it is missing).
QSizeF pointSize(const QImage &image);
// The same for a bundle picture by name, read from its header without decoding it.
QSizeF pointSize(const QString &name);

// A view that draws one picture scaled to its bounds. A bundle picture given by name is
// decoded when first drawn, at the size it is drawn.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(const LazyImage &image = LazyImage(), QWidget *parent = nullptr);

    // The picture as decoded so far (null for a named one not drawn yet).
    QImage image() const { return m_image.decoded(); }
    // The bundle name of the picture, empty for one given decoded.
    QString imageName() const { return m_image.name(); }
    void setImage(const LazyImage &image);
    // Cross-fades from the picture shown to the new one, ease-in-ease-out.
    void setImage(const LazyImage &image, int fadeMs);
    bool isFading() const { return m_fade.state() == QAbstractAnimation::Running; }
    // Fills the bounds keeping the aspect ratio (cropping), instead of stretching.
    void setAspectFill(bool fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPicture(QPainter &p, const QImage &image);

    LazyImage m_image;
    QImage m_previous;
    qreal m_progress = 1.0;
    QVariantAnimation m_fade;
    bool m_aspectFill = false;
};

} // namespace platform
