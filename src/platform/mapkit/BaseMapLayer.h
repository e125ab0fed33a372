#pragma once

#include "platform/mapkit/MapTypes.h"

#include <QCache>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QFontMetricsF;
class QPainter;

namespace platform::mapkit {

// What lies under the markers: tiles from the configured XYZ address (kept on disk), or,
// without one, a plain background with a labelled latitude/longitude grid.
class BaseMapLayer : public QObject
{
    Q_OBJECT
public:
    explicit BaseMapLayer(QObject *parent = nullptr);

    bool hasTiles() const;
    void paint(QPainter &painter, const QRectF &viewRect, const MapPoint &center, double zoomLevel);
    // Stops asking for tiles while the map is not on screen.
    void setActive(bool active) { m_active = active; }

    // A coordinate label of the grid and where it is drawn.
    struct GridLabel {
        QString text;
        QRectF rect;
    };
    // The grid's labels for the view, laid out so that none covers another.
    static QList<GridLabel> gridLabels(const QRectF &viewRect, const MapPoint &center, double zoomLevel,
                                       const QFontMetricsF &metrics);

signals:
    void changed();

private:
    void paintTiles(QPainter &painter, const QRectF &viewRect, const MapPoint &center, double zoomLevel);
    void paintGrid(QPainter &painter, const QRectF &viewRect, const MapPoint &center, double zoomLevel);
    QImage tile(int z, int x, int y);
    QString cachePath(int z, int x, int y) const;
    void fetch(int z, int x, int y);

    QCache<QString, QImage> m_memory{256};
    QSet<QString> m_pending;
    QSet<QString> m_failed;
    bool m_active = true;
};

} // namespace platform::mapkit
