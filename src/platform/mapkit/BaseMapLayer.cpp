/*
 * Draws the background under the map for a view given by its centre in map points and a zoom
 * level. With a tile address configured it draws tiles; otherwise it draws a plain fill with a
 * labelled latitude/longitude grid. A tile is looked up in an in-memory cache keyed "z/x/y", then
 * on disk in a folder per tile address, and only then requested over the network. A finished
 * download is written to disk, put in memory and announced through changed() so the view repaints
 * and picks it up. GridFrame holds the geometry that grid drawing and gridLabels share, so lines
 * and labels line up.
 */
#include "platform/mapkit/BaseMapLayer.h"

#include "platform/mapkit/MapManager.h"
#include "platform/ui/Fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>

namespace platform::mapkit {

namespace {
// Key shared by the memory cache and the pending and failed sets; zoom 3, x 5, y 2 gives "3/5/2".
QString tileKey(int z, int x, int y)
{
    return QStringLiteral("%1/%2/%3").arg(z).arg(x).arg(y);
}

// A grid step in degrees that gives lines roughly every 100 pixels.
double gridStep(double degreesPerPixel)
{
    // Takes the smallest step whose lines lie at least 100 pixels apart: at 0.003 degrees per
    // pixel, 0.2 gives 66.7 pixels and 0.5 gives 166.7, so 0.5 is chosen.
    static const double steps[] = {0.0005, 0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 45};
    for (double s : steps) {
        if (s / degreesPerPixel >= 100.0)
            return s;
    }
    // Above 45 degrees per 100 pixels, lines fall on multiples of 90 degrees.
    return 90.0;
}

// The view's corners in map points and degrees, and the grid step that suits its width.
struct GridFrame {
    // Members initialise in declaration order, so scale is ready before topLeft uses it and nw and
    // se before step; the width is clamped to at least 1 so an empty view does not divide by zero.
    GridFrame(const QRectF &viewRect, const MapPoint &center, double zoomLevel)
        : scale(pixelsPerMapUnit(zoomLevel)),
          topLeft{center.x - viewRect.width() / 2.0 / scale, center.y - viewRect.height() / 2.0 / scale},
          nw(coordinateForMapPoint(topLeft)),
          se(coordinateForMapPoint({center.x + viewRect.width() / 2.0 / scale, center.y + viewRect.height() / 2.0 / scale})),
          step(gridStep((se.longitude - nw.longitude) / qMax(1.0, viewRect.width())))
    {
    }
    // Where a coordinate lies in the view.
    QPointF toView(const Coordinate &coordinate) const
    {
        const MapPoint p = mapPointForCoordinate(coordinate);
        // Callers pass 0 for the other component and read only one axis, since x depends only on
        // longitude and y only on latitude.
        return QPointF((p.x - topLeft.x) * scale, (p.y - topLeft.y) * scale);
    }
    // The grid's lines in sight, west to east and south to north.
    QList<double> longitudes() const { return multiplesOfStep(nw.longitude, se.longitude); }
    // Runs from se to nw because y grows southwards, so the bottom-right corner holds the smaller
    // latitude.
    QList<double> latitudes() const { return multiplesOfStep(se.latitude, nw.latitude); }

    double scale;
    MapPoint topLeft;
    // Geographic corners of the view: nw is its top-left, se its bottom-right.
    Coordinate nw;
    Coordinate se;
    double step;

private:
    QList<double> multiplesOfStep(double from, double to) const
    {
        QList<double> values;
        // Starts at the first multiple of step at or above from: from 120.13 with step 0.05 starts
        // at 120.15.
        for (double value = std::ceil(from / step) * step; value <= to; value += step)
            values.append(value);
        return values;
    }
};
} // namespace

BaseMapLayer::BaseMapLayer(QObject *parent)
    : QObject(parent)
{
}

bool BaseMapLayer::hasTiles() const
{
    // Read on each call, so starting the kit again with another tile address takes effect at the
    // next paint.
    return !MapManager::settings().tileUrlTemplate.isEmpty();
}

void BaseMapLayer::paint(QPainter &painter, const QRectF &viewRect, const MapPoint &center, double zoomLevel)
{
    // The fill shows wherever no tile has arrived yet and is the grid's background.
    painter.fillRect(viewRect, QColor(242, 239, 233));
    if (hasTiles())
        paintTiles(painter, viewRect, center, zoomLevel);
    else
        paintGrid(painter, viewRect, center, zoomLevel);
}

void BaseMapLayer::paintTiles(QPainter &painter, const QRectF &viewRect, const MapPoint &center, double zoomLevel)
{
    // Tile zoom is the zoom rounded down, kept within 0..20; at zoom 3.5, z is 3, a tile spans
    // kWorldSize/8 units and is drawn about 362 pixels wide (256 × 2^0.5).
    const int z = qBound(0, int(std::floor(zoomLevel)), 20);
    const double tileUnits = kWorldSize / double(1 << z);
    const double scale = pixelsPerMapUnit(zoomLevel);
    const double tilePixels = tileUnits * scale;
    const double left = center.x - viewRect.width() / 2.0 / scale;
    const double top = center.y - viewRect.height() / 2.0 / scale;
    // Column and row indices of the tiles under the view's corners; columns may run past the
    // world's edges.
    const int x0 = int(std::floor(left / tileUnits));
    const int y0 = int(std::floor(top / tileUnits));
    const int x1 = int(std::floor((left + viewRect.width() / scale) / tileUnits));
    const int y1 = int(std::floor((top + viewRect.height() / scale) / tileUnits));
    const int count = 1 << z;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Rows outside 0..count-1 are skipped, since the world does not repeat north to south.
    for (int ty = qMax(0, y0); ty <= qMin(count - 1, y1); ++ty) {
        for (int tx = x0; tx <= x1; ++tx) {
            // Columns wrap around the antimeridian: with count 8, tx -1 loads column 7 but draws
            // it left of column 0.
            const int wrapped = ((tx % count) + count) % count;
            const QImage image = tile(z, wrapped, ty);
            // A tile not in memory or on disk is skipped for now; tile() has asked for it, and
            // changed() brings the repaint that draws it.
            if (image.isNull())
                continue;
            const QRectF target((tx * tileUnits - left) * scale, (ty * tileUnits - top) * scale, tilePixels, tilePixels);
            painter.drawImage(target, image);
        }
    }
    painter.restore();
}

void BaseMapLayer::paintGrid(QPainter &painter, const QRectF &viewRect, const MapPoint &center, double zoomLevel)
{
    const GridFrame frame(viewRect, center, zoomLevel);
    painter.save();
    painter.setFont(fontWithSize(painter.font(), 8));
    const QColor line(200, 195, 185);
    const QColor text(130, 125, 115);
    painter.setPen(line);
    for (double lng : frame.longitudes()) {
        const double x = frame.toView({0.0, lng}).x();
        painter.drawLine(QPointF(x, 0), QPointF(x, viewRect.height()));
    }
    for (double lat : frame.latitudes()) {
        const double y = frame.toView({lat, 0.0}).y();
        painter.drawLine(QPointF(0, y), QPointF(viewRect.width(), y));
    }
    painter.setPen(text);
    // Labels come from gridLabels, so painting and any other caller of it place them identically.
    for (const GridLabel &label : gridLabels(viewRect, center, zoomLevel, QFontMetricsF(painter.font())))
        painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignVCenter, label.text);
    // Say plainly that this is no map.
    const QString note = QStringLiteral("无底图：经纬网格");
    const QRectF box(viewRect.width() - 116, 18, 112, 18);
    painter.fillRect(box, QColor(255, 255, 255, 200));
    painter.drawText(box, Qt::AlignCenter, note);
    painter.restore();
}

QList<BaseMapLayer::GridLabel> BaseMapLayer::gridLabels(const QRectF &viewRect, const MapPoint &center,
                                                        double zoomLevel, const QFontMetricsF &metrics)
{
    const GridFrame frame(viewRect, center, zoomLevel);
    // Steps below 0.01 degrees need four decimals so neighbouring labels differ; a 0.005 step
    // shows 120.3050.
    const int decimals = frame.step < 0.01 ? 4 : 2;
    const double margin = 2;
    const double height = metrics.height();
    const auto rectFor = [&](const QString &text, double x, double y) {
        return QRectF(x, y, metrics.horizontalAdvance(text), height);
    };

    // Longitudes in a band along the top edge; latitudes on the left, above their lines, or
    // below them where the band would be in the way, so the top-left corner holds only one.
    QList<GridLabel> labels;
    for (double lng : frame.longitudes()) {
        const double x = frame.toView({0.0, lng}).x();
        const QString text = QString::number(lng, 'f', decimals);
        labels.append({text, rectFor(text, x + margin, margin)});
    }
    // Bottom of the longitude band: one label height with a margin above and below.
    const double bandBottom = margin + height + margin;
    for (double lat : frame.latitudes()) {
        const double y = frame.toView({lat, 0.0}).y();
        const QString text = QString::number(lat, 'f', decimals);
        // With height 12 the band ends at 16; a line at y 10 would put the label at -4, so it
        // moves to max(16, 12) = 16.
        double top = y - margin - height;
        if (top < bandBottom)
            top = qMax(bandBottom, y + margin);
        labels.append({text, rectFor(text, margin, top)});
    }
    return labels;
}

QString BaseMapLayer::cachePath(int z, int x, int y) const
{
    // The configured folder, or the application's cache location under map-tiles.
    QString dir = MapManager::settings().tileCacheDirectory;
    if (dir.isEmpty())
        dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/map-tiles");
    // Tiles of different addresses must not mix.
    const QString source = QString::number(qHash(MapManager::settings().tileUrlTemplate), 16);
    // Gives dir/source/z/x/y.png; the downloaded bytes are stored unchanged, whatever format the
    // server sent.
    return QStringLiteral("%1/%2/%3/%4/%5.png").arg(dir, source).arg(z).arg(x).arg(y);
}

QImage BaseMapLayer::tile(int z, int x, int y)
{
    const QString key = tileKey(z, x, y);
    if (QImage *cached = m_memory.object(key))
        return *cached;
    const QString path = cachePath(z, x, y);
    if (QFileInfo::exists(path)) {
        // A file that exists but does not decode falls through to a fresh download.
        QImage image(path);
        if (!image.isNull()) {
            // The cache takes ownership of the new image; each insert costs 1, so beyond 256
            // images older ones are evicted.
            m_memory.insert(key, new QImage(image));
            return image;
        }
    }
    fetch(z, x, y);
    return {};
}

void BaseMapLayer::fetch(int z, int x, int y)
{
    const QString key = tileKey(z, x, y);
    // Gives up while inactive, when already requested, when 16 requests are in flight, or when the
    // key failed before; a failed key is not requested again by this layer, the others are asked
    // for again on a later paint.
    if (!m_active || m_pending.contains(key) || m_failed.contains(key) || m_pending.size() >= 16)
        return;
    QString address = MapManager::settings().tileUrlTemplate;
    address.replace(QLatin1String("{z}"), QString::number(z))
        .replace(QLatin1String("{x}"), QString::number(x))
        .replace(QLatin1String("{y}"), QString::number(y));
    QNetworkRequest request{QUrl(address)};
    request.setHeader(QNetworkRequest::UserAgentHeader, MapManager::userAgent());
    // A ten-second transfer timeout, so a stalled request frees its pending slot.
    request.setTransferTimeout(10000);
    m_pending.insert(key);
    QNetworkReply *reply = MapManager::network()->get(request);
    // Parented to the layer so replies still running are destroyed with it.
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, z, x, y] {
        // Deletion waits for the event loop, so the reply can still be read below.
        reply->deleteLater();
        m_pending.remove(key);
        const QByteArray bytes = reply->readAll();
        QImage image;
        if (reply->error() == QNetworkReply::NoError)
            image.loadFromData(bytes);
        // Network errors and undecodable bodies both mark the key failed.
        if (image.isNull()) {
            m_failed.insert(key);
            return;
        }
        const QString path = cachePath(z, x, y);
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QSaveFile writes a temporary file and renames it on commit, so a partly written tile is
        // not left at path; a failed open only skips the disk copy.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            file.write(bytes);
            file.commit();
        }
        m_memory.insert(key, new QImage(image));
        // The repaint calls tile() again, which now finds the image in memory.
        emit changed();
    });
}

} // namespace platform::mapkit
