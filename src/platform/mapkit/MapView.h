/*
 * A map widget that keeps its centre as a projected map point and a zoom level, draws a base map
 * layer and its overlays under the marker views, and converts between widget points, coordinates
 * and map points. Markers are annotations paired with views that the delegate supplies or the map
 * makes itself. A view whose marker goes away waits under its identifier until it is dequeued
 * again. Each overlay is paired with the view that draws it, and a selected marker can show a
 * callout label. Mouse, wheel and other events are handled by the widget itself, and press state
 * is kept between press, move and release.
 */
#pragma once

#include "platform/mapkit/Annotation.h"
#include "platform/mapkit/AnnotationView.h"
#include "platform/mapkit/MapTypes.h"
#include "platform/mapkit/Overlay.h"
#include "platform/mapkit/OverlayView.h"
#include "platform/ui/DelegateRef.h"

#include <QList>
#include <QMultiHash>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <utility>

class QLabel;
class QVariantAnimation;

namespace platform::mapkit {

class BaseMapLayer;
class MapView;

// What a map view asks of and tells its owner. Views handed back become the map's.
class MapViewDelegate
{
public:
    virtual ~MapViewDelegate() = default;
    // Null: the map shows its own pin.
    virtual AnnotationView *viewForAnnotation(MapView *mapView, const AnnotationPtr &annotation);
    // Null: the overlay is not drawn.
    virtual std::shared_ptr<OverlayView> viewForOverlay(MapView *mapView, const OverlayPtr &overlay);
    virtual void didSelectAnnotationView(MapView *mapView, AnnotationView *view);
    virtual void didAddAnnotationViews(MapView *mapView, const QList<AnnotationView *> &views);
};

class MapView : public QWidget
{
    Q_OBJECT
public:
    explicit MapView(const QRect &frame, QWidget *parent = nullptr);
    ~MapView() override;

    void setDelegate(MapViewDelegate *delegate) { m_delegate.reset(delegate); }
    MapViewDelegate *delegate() const { return m_delegate.get(); }

    // These are the bounds of the zoom level range; m_zoomLevel starts at 12, which is inside it.
    static constexpr double kMinZoomLevel = 3.0;
    static constexpr double kMaxZoomLevel = 19.0;
    double zoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(double zoomLevel);

    Coordinate centerCoordinate() const;
    void setCenterCoordinate(const Coordinate &coordinate, bool animated = false);
    MapPoint centerMapPoint() const { return m_center; }

    // Keeps the selected marker view above the others.
    bool isSelectedAnnotationViewFront() const { return m_selectedViewFront; }
    void setIsSelectedAnnotationViewFront(bool front) { m_selectedViewFront = front; }

    // The owning screen's appearance; the map fetches tiles only while it is on screen.
    void viewWillAppear();
    void viewWillDisappear();

    void addAnnotation(const AnnotationPtr &annotation);
    void addAnnotations(const QList<AnnotationPtr> &annotations);
    void removeAnnotation(const AnnotationPtr &annotation);
    void removeAnnotations(const QList<AnnotationPtr> &annotations);
    QList<AnnotationPtr> annotations() const;
    AnnotationView *viewForAnnotation(const AnnotationPtr &annotation) const;
    // A view put aside when its marker went away, or null.
    AnnotationView *dequeueReusableAnnotationViewWithIdentifier(const QString &identifier);

    void selectAnnotation(const AnnotationPtr &annotation, bool animated = false);
    void deselectAnnotation(const AnnotationPtr &annotation, bool animated = false);
    QList<AnnotationPtr> selectedAnnotations() const;

    void addOverlay(const OverlayPtr &overlay);
    void removeOverlay(const OverlayPtr &overlay);
    void removeOverlays(const QList<OverlayPtr> &overlays);
    QList<OverlayPtr> overlays() const;
    std::shared_ptr<OverlayView> viewForOverlay(const OverlayPtr &overlay) const;

    // Redraws the map and its overlays.
    void setNeedsDisplay() { update(); }

    QPointF convertCoordinateToPoint(const Coordinate &coordinate) const;
    QPointF convertMapPointToPoint(const MapPoint &point) const;
    Coordinate convertPointToCoordinate(const QPointF &point) const;
    // The callout of the selected marker, when it shows one.
    QLabel *calloutView() const { return m_callout; }
    bool hasBaseMapTiles() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    // One marker and its view. The view is held through a QPointer, so if the view object is
    // destroyed elsewhere the entry reads null instead of dangling, and any code reading it must
    // allow for null.
    struct Entry {
        AnnotationPtr annotation;
        QPointer<AnnotationView> view;
    };
    void setCenterMapPoint(const MapPoint &point);
    void zoomAround(double zoomLevel, const QPointF &anchor);
    void placeView(AnnotationView *view, const AnnotationPtr &annotation);
    void relayout();
    void updateCallout();
    void annotationViewTapped(AnnotationView *view);
    void recycle(AnnotationView *view);
    int indexOf(const AnnotationPtr &annotation) const;

    platform::DelegateRef<MapViewDelegate> m_delegate;
    BaseMapLayer *m_baseMap = nullptr;
    // The map centre in projected map-point form; centerMapPoint returns it as stored.
    MapPoint m_center;
    double m_zoomLevel = 12.0;
    bool m_selectedViewFront = false;
    // Each marker currently on the map, with its view.
    QList<Entry> m_entries;
    // Views put aside for reuse, keyed by identifier. It is a multi-hash because several views can
    // wait under the same identifier, and dequeueReusableAnnotationViewWithIdentifier draws from
    // it.
    QMultiHash<QString, AnnotationView *> m_reusable;
    QList<QPointer<AnnotationView>> m_taken;
    // Each overlay with its view, as a list of pairs. Overlay views are shared pointers, so
    // viewForOverlay can hand one out while the map keeps its own hold.
    QList<std::pair<OverlayPtr, std::shared_ptr<OverlayView>>> m_overlays;
    // The selection is held as a single annotation pointer.
    AnnotationPtr m_selected;
    QLabel *m_callout = nullptr;
    QVariantAnimation *m_centerAnimation = nullptr;
    // The position where the press landed and the map centre at that moment, kept between the
    // mouse press, move and release events.
    QPointF m_pressPos;
    MapPoint m_pressCenter;
    bool m_panning = false;
    bool m_pressed = false;
};

} // namespace platform::mapkit
