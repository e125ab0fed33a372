/*
 * A widget showing the base map, overlays and annotation views for a centre in map points and a
 * fractional zoom level. Every change of centre goes through setCenterMapPoint, which places all
 * annotation views and the callout again and repaints; zooming keeps a chosen screen point fixed,
 * and drags, the wheel and pinches feed these two paths. Annotations keep insertion order with
 * their views, which come from the delegate or default to a pin; removed views with a reuse
 * identifier go into a pool the delegate can draw from. A single selection drives the callout
 * label above its view.
 */
#include "platform/mapkit/MapView.h"

#include "platform/mapkit/BaseMapLayer.h"
#include "platform/ui/Label.h"

#include <QGestureEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPinchGesture>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace platform::mapkit {

// Default answers: no custom view, so the map falls back to a pin, and no overlay view, so an
// overlay is listed but not drawn.
AnnotationView *MapViewDelegate::viewForAnnotation(MapView *, const AnnotationPtr &)
{
    return nullptr;
}

std::shared_ptr<OverlayView> MapViewDelegate::viewForOverlay(MapView *, const OverlayPtr &)
{
    return nullptr;
}

void MapViewDelegate::didSelectAnnotationView(MapView *, AnnotationView *) {}

void MapViewDelegate::didAddAnnotationViews(MapView *, const QList<AnnotationView *> &) {}

namespace {
// Manhattan distance in pixels a press must move to become a pan; less still counts as a tap.
constexpr int kPanThreshold = 6;
// 岚桥 until someone centres the map elsewhere.
constexpr Coordinate kDefaultCenter{31.5, 120.3};
} // namespace

MapView::MapView(const QRect &frame, QWidget *parent)
    : QWidget(parent)
    , m_baseMap(new BaseMapLayer(this))
    , m_center(mapPointForCoordinate(kDefaultCenter))
{
    setGeometry(frame);
    // The base map fills the whole widget, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
    grabGesture(Qt::PinchGesture);
    // Repaints when a downloaded tile arrives.
    connect(m_baseMap, &BaseMapLayer::changed, this, [this] { update(); });

    m_callout = new Label(this);
    m_callout->setObjectName(QStringLiteral("mapCallout"));
    m_callout->setStyleSheet(QStringLiteral(
        "QLabel{background:white;color:black;border:1px solid rgb(160,160,160);border-radius:6px;padding:4px 8px;}"));
    // Clicks pass through the callout to the views and map beneath.
    m_callout->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_callout->hide();

    m_centerAnimation = new QVariantAnimation(this);
    m_centerAnimation->setDuration(300);
    m_centerAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Each frame sets the centre, so views and callout follow the move.
    connect(m_centerAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        const QPointF p = value.toPointF();
        setCenterMapPoint({p.x(), p.y()});
    });
}

MapView::~MapView() = default;

void MapView::setZoomLevel(double zoomLevel)
{
    // Zooms around the widget's middle, so the centre stays put.
    zoomAround(zoomLevel, QPointF(width() / 2.0, height() / 2.0));
}

Coordinate MapView::centerCoordinate() const
{
    return coordinateForMapPoint(m_center);
}

void MapView::setCenterCoordinate(const Coordinate &coordinate, bool animated)
{
    if (!isValidCoordinate(coordinate))
        return;
    const MapPoint target = mapPointForCoordinate(coordinate);
    // A running move is stopped first so its frames do not override the new target.
    m_centerAnimation->stop();
    if (!animated) {
        setCenterMapPoint(target);
        return;
    }
    m_centerAnimation->setStartValue(QPointF(m_center.x, m_center.y));
    m_centerAnimation->setEndValue(QPointF(target.x, target.y));
    m_centerAnimation->start();
}

void MapView::setCenterMapPoint(const MapPoint &point)
{
    m_center.x = point.x;
    // Only y is clamped; x may leave the world, which the base map's column wrapping draws as a
    // repeating world.
    m_center.y = qBound(0.0, point.y, kWorldSize);
    relayout();
    update();
}

void MapView::zoomAround(double zoomLevel, const QPointF &anchor)
{
    const double level = qBound(kMinZoomLevel, zoomLevel, kMaxZoomLevel);
    // The map point under the anchor stays under it.
    const double before = pixelsPerMapUnit(m_zoomLevel);
    const double after = pixelsPerMapUnit(level);
    const QPointF fromCentre = anchor - QPointF(width() / 2.0, height() / 2.0);
    // Anchor 100 pixels right of centre at 1 pixel per unit: fixed is centre.x + 100; at 2 pixels
    // per unit the new centre is fixed - 50, keeping that point 100 pixels right.
    const MapPoint fixed{m_center.x + fromCentre.x() / before, m_center.y + fromCentre.y() / before};
    // Stored before setCenterMapPoint so views are placed at the new scale.
    m_zoomLevel = level;
    setCenterMapPoint({fixed.x - fromCentre.x() / after, fixed.y - fromCentre.y() / after});
}

void MapView::viewWillAppear()
{
    // An inactive layer asks for no new tiles; downloads already running still finish and repaint.
    m_baseMap->setActive(true);
    update();
}

void MapView::viewWillDisappear()
{
    m_baseMap->setActive(false);
    // A pending move ends where it was going.
    if (m_centerAnimation->state() == QAbstractAnimation::Running) {
        const QPointF end = m_centerAnimation->endValue().toPointF();
        m_centerAnimation->stop();
        setCenterMapPoint({end.x(), end.y()});
    }
}

int MapView::indexOf(const AnnotationPtr &annotation) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).annotation == annotation)
            return i;
    }
    return -1;
}

void MapView::addAnnotation(const AnnotationPtr &annotation)
{
    // Null or already added annotations are ignored.
    if (!annotation || indexOf(annotation) >= 0)
        return;
    MapViewDelegate *delegate = m_delegate.get();
    AnnotationView *view = delegate ? delegate->viewForAnnotation(this, annotation) : nullptr;
    if (!view)
        view = new PinAnnotationView(annotation);
    // Views taken from the pool but not handed back go back into it.
    for (const QPointer<AnnotationView> &taken : std::as_const(m_taken)) {
        // m_taken holds only views dequeued since the last add; the one returned now is about to
        // be used, so it stays out of the pool.
        if (taken && taken != view)
            m_reusable.insert(taken->reuseIdentifier(), taken);
    }
    m_taken.clear();
    view->setParent(this);
    if (!view->annotation())
        view->setAnnotation(annotation);
    connect(view, &AnnotationView::tapped, this, &MapView::annotationViewTapped);
    // Looks the entry up by view when it asks for placement; a view no longer listed is ignored.
    connect(view, &AnnotationView::geometryNeeded, this, [this, view] {
        const int i = [&] {
            for (int k = 0; k < m_entries.size(); ++k) {
                if (m_entries.at(k).view == view)
                    return k;
            }
            return -1;
        }();
        if (i >= 0)
            placeView(view, m_entries.at(i).annotation);
    });
    m_entries.append({annotation, view});
    placeView(view, annotation);
    view->show();
    // Keeps the callout above newly added views.
    m_callout->raise();
    if (auto *d = m_delegate.get())
        d->didAddAnnotationViews(this, {view});
}

void MapView::addAnnotations(const QList<AnnotationPtr> &annotations)
{
    for (const AnnotationPtr &a : annotations)
        addAnnotation(a);
}

void MapView::recycle(AnnotationView *view)
{
    if (!view)
        return;
    // Drops every connection to this map, so a pooled view's taps and placement requests no longer
    // reach it.
    disconnect(view, nullptr, this, nullptr);
    view->hide();
    view->setSelected(false);
    // Without a reuse identifier a view could never be dequeued, so it is deleted.
    if (view->reuseIdentifier().isEmpty()) {
        view->deleteLater();
        return;
    }
    m_reusable.insert(view->reuseIdentifier(), view);
}

void MapView::removeAnnotation(const AnnotationPtr &annotation)
{
    const int i = indexOf(annotation);
    if (i < 0)
        return;
    const Entry entry = m_entries.takeAt(i);
    // Selection is cleared before recycling so the callout hides.
    if (m_selected == annotation) {
        m_selected.reset();
        updateCallout();
    }
    recycle(entry.view);
}

void MapView::removeAnnotations(const QList<AnnotationPtr> &annotations)
{
    for (const AnnotationPtr &a : annotations)
        removeAnnotation(a);
}

QList<AnnotationPtr> MapView::annotations() const
{
    QList<AnnotationPtr> list;
    list.reserve(m_entries.size());
    for (const Entry &e : m_entries)
        list.append(e.annotation);
    return list;
}

AnnotationView *MapView::viewForAnnotation(const AnnotationPtr &annotation) const
{
    const int i = indexOf(annotation);
    return i >= 0 ? m_entries.at(i).view.data() : nullptr;
}

AnnotationView *MapView::dequeueReusableAnnotationViewWithIdentifier(const QString &identifier)
{
    auto it = m_reusable.find(identifier);
    if (it == m_reusable.end())
        return nullptr;
    // The view leaves the pool and stays in m_taken until the next addAnnotation sees whether it
    // was used.
    AnnotationView *view = it.value();
    m_reusable.erase(it);
    m_taken.append(view);
    return view;
}

void MapView::selectAnnotation(const AnnotationPtr &annotation, bool)
{
    AnnotationView *view = viewForAnnotation(annotation);
    if (!view)
        return;
    // Selects as a tap would, so the delegate hears of it too.
    annotationViewTapped(view);
}

void MapView::deselectAnnotation(const AnnotationPtr &annotation, bool)
{
    if (annotation && m_selected == annotation) {
        if (AnnotationView *view = viewForAnnotation(annotation))
            view->setSelected(false);
        m_selected.reset();
        updateCallout();
    }
}

QList<AnnotationPtr> MapView::selectedAnnotations() const
{
    // At most one annotation is selected at a time.
    return m_selected ? QList<AnnotationPtr>{m_selected} : QList<AnnotationPtr>{};
}

void MapView::annotationViewTapped(AnnotationView *view)
{
    if (m_selected) {
        if (AnnotationView *old = viewForAnnotation(m_selected))
            old->setSelected(false);
    }
    m_selected = view->annotation();
    view->setSelected(true);
    if (m_selectedViewFront)
        view->raise();
    updateCallout();
    if (auto *d = m_delegate.get())
        d->didSelectAnnotationView(this, view);
}

void MapView::updateCallout()
{
    AnnotationView *view = m_selected ? viewForAnnotation(m_selected) : nullptr;
    // Shown only when the view allows a callout and the annotation has a title.
    if (!view || !view->canShowCallout() || m_selected->title().isEmpty()) {
        m_callout->hide();
        return;
    }
    m_callout->setText(m_selected->title());
    m_callout->adjustSize();
    const QRect r = view->geometry();
    // Centred above the view with a 2-pixel gap.
    m_callout->move(r.center().x() - m_callout->width() / 2, r.top() - m_callout->height() - 2);
    m_callout->show();
    m_callout->raise();
}

void MapView::addOverlay(const OverlayPtr &overlay)
{
    if (!overlay)
        return;
    for (const auto &o : std::as_const(m_overlays)) {
        if (o.first == overlay)
            return;
    }
    MapViewDelegate *d = m_delegate.get();
    // A null view keeps the overlay listed but paints nothing.
    std::shared_ptr<OverlayView> view = d ? d->viewForOverlay(this, overlay) : nullptr;
    m_overlays.append({overlay, view});
    update();
}

void MapView::removeOverlay(const OverlayPtr &overlay)
{
    for (int i = 0; i < m_overlays.size(); ++i) {
        if (m_overlays.at(i).first == overlay) {
            m_overlays.removeAt(i);
            update();
            return;
        }
    }
}

void MapView::removeOverlays(const QList<OverlayPtr> &overlays)
{
    for (const OverlayPtr &o : overlays)
        removeOverlay(o);
}

QList<OverlayPtr> MapView::overlays() const
{
    QList<OverlayPtr> list;
    for (const auto &o : m_overlays)
        list.append(o.first);
    return list;
}

std::shared_ptr<OverlayView> MapView::viewForOverlay(const OverlayPtr &overlay) const
{
    for (const auto &o : m_overlays) {
        if (o.first == overlay)
            return o.second;
    }
    return nullptr;
}

QPointF MapView::convertMapPointToPoint(const MapPoint &point) const
{
    const double scale = pixelsPerMapUnit(m_zoomLevel);
    // A point 10 units east of the centre at 2 pixels per unit lands 20 pixels right of the
    // widget's middle.
    return QPointF(width() / 2.0 + (point.x - m_center.x) * scale, height() / 2.0 + (point.y - m_center.y) * scale);
}

QPointF MapView::convertCoordinateToPoint(const Coordinate &coordinate) const
{
    return convertMapPointToPoint(mapPointForCoordinate(coordinate));
}

Coordinate MapView::convertPointToCoordinate(const QPointF &point) const
{
    const double scale = pixelsPerMapUnit(m_zoomLevel);
    // Inverse of convertMapPointToPoint at the current zoom.
    return coordinateForMapPoint(
        {m_center.x + (point.x() - width() / 2.0) / scale, m_center.y + (point.y() - height() / 2.0) / scale});
}

bool MapView::hasBaseMapTiles() const
{
    return m_baseMap->hasTiles();
}

void MapView::placeView(AnnotationView *view, const AnnotationPtr &annotation)
{
    if (!view || !annotation)
        return;
    // centerOffset shifts the screen point before the view is centred on it.
    const QPointF at = convertCoordinateToPoint(annotation->coordinate()) + view->centerOffset();
    const QPointF topLeft = at - QPointF(view->width() / 2.0, view->height() / 2.0);
    view->move(qRound(topLeft.x()), qRound(topLeft.y()));
    // Keeps the callout attached to a selected view that moved.
    if (annotation == m_selected)
        updateCallout();
}

void MapView::relayout()
{
    for (const Entry &e : std::as_const(m_entries))
        placeView(e.view, e.annotation);
    updateCallout();
}

void MapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Base map first, then overlays in insertion order, so later overlays draw on top; annotation
    // views are child widgets painted above both.
    m_baseMap->paint(painter, QRectF(rect()), m_center, m_zoomLevel);
    const auto toScreen = [this](const MapPoint &p) { return convertMapPointToPoint(p); };
    for (const auto &o : std::as_const(m_overlays)) {
        if (o.second)
            o.second->draw(painter, toScreen);
    }
}

void MapView::resizeEvent(QResizeEvent *)
{
    relayout();
}

void MapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    m_panning = false;
    m_pressPos = event->position();
    // Drags are measured from the press position and centre rather than step by step.
    m_pressCenter = m_center;
    // Pressing stops an animated move so the drag starts where the map is now.
    m_centerAnimation->stop();
}

void MapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPointF delta = event->position() - m_pressPos;
    if (!m_panning && delta.manhattanLength() < kPanThreshold)
        return;
    m_panning = true;
    const double scale = pixelsPerMapUnit(m_zoomLevel);
    // The map follows the finger: dragging 50 pixels right at 1 pixel per unit moves the centre 50
    // units west.
    setCenterMapPoint({m_pressCenter.x - delta.x() / scale, m_pressCenter.y - delta.y() / scale});
}

void MapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed || event->button() != Qt::LeftButton)
        return;
    m_pressed = false;
    // A tap on the bare map closes the callout.
    if (!m_panning && m_selected)
        deselectAnnotation(m_selected);
    m_panning = false;
}

void MapView::wheelEvent(QWheelEvent *event)
{
    // One notch is 120 units and zooms half a level around the cursor; two notches forward add one
    // level.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0.0)
        zoomAround(m_zoomLevel + steps * 0.5, event->position());
    event->accept();
}

bool MapView::event(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gestures->gesture(Qt::PinchGesture))) {
            // log2 turns the scale factor into levels: 2 zooms in one level, 0.5 out one;
            // non-positive factors are ignored.
            if (pinch->changeFlags() & QPinchGesture::ScaleFactorChanged && pinch->scaleFactor() > 0)
                zoomAround(m_zoomLevel + std::log2(pinch->scaleFactor()), mapFromGlobal(pinch->centerPoint()));
            gestures->accept(pinch);
            return true;
        }
    }
    return QWidget::event(event);
}

} // namespace platform::mapkit
