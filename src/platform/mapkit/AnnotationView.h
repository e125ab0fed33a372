#pragma once

#include "platform/mapkit/Annotation.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

namespace platform::mapkit {

// The view of one marker: an image centred on the marker's point (moved by the centre
// offset). The map view owns it; views with a reuse identifier go back to the map's pool
// when their marker is removed.
class AnnotationView : public QWidget
{
    Q_OBJECT
public:
    AnnotationView(AnnotationPtr annotation, const QString &reuseIdentifier, QWidget *parent = nullptr);

    AnnotationPtr annotation() const { return m_annotation; }
    void setAnnotation(AnnotationPtr annotation);
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // Moves the image's centre from the marker's point, in points (y grows downwards).
    QPointF centerOffset() const { return m_centerOffset; }
    void setCenterOffset(const QPointF &offset);
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool can) { m_canShowCallout = can; }
    bool isSelected() const { return m_selected; }

    // Asks the view to draw itself again.
    void setNeedsDisplay() { update(); }

signals:
    void tapped(platform::mapkit::AnnotationView *view);
    void geometryNeeded();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    virtual void drawContent(QPainter &painter);

private:
    friend class MapView;
    void setSelected(bool selected) { m_selected = selected; }

    AnnotationPtr m_annotation;
    QString m_reuseIdentifier;
    QImage m_image;
    QPointF m_centerOffset;
    bool m_canShowCallout = false;
    bool m_selected = false;
    bool m_pressed = false;
};

// The map's own marker view when the delegate gives none: a drawn pin whose tip marks the
// point.
class PinAnnotationView : public AnnotationView
{
    Q_OBJECT
public:
    explicit PinAnnotationView(AnnotationPtr annotation, QWidget *parent = nullptr);
    static QImage pinImage();
};

} // namespace platform::mapkit
