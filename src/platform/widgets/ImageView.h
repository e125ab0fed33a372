#pragma once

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

// A view that draws one picture scaled to its bounds.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(const QImage &image = QImage(), QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // Cross-fades from the picture shown to the new one, ease-in-ease-out.
    void setImage(const QImage &image, int fadeMs);
    bool isFading() const { return m_fade.state() == QAbstractAnimation::Running; }
    // Fills the bounds keeping the aspect ratio (cropping), instead of stretching.
    void setAspectFill(bool fill);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPicture(QPainter &p, const QImage &image);

    QImage m_image;
    QImage m_previous;
    qreal m_progress = 1.0;
    QVariantAnimation m_fade;
    bool m_aspectFill = false;
};

} // namespace platform
