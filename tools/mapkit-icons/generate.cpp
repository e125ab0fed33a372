// Draws the map kit's route-marker images. Pure geometry, no fonts, so the output is the
// same on every machine. Run generate.sh after changing a drawing and commit the PNGs.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {

QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A map pin whose tip is the bottom middle of the image.
QImage pin(const QColor &fill, const std::function<void(QPainter &)> &mark)
{
    QImage image = canvas(26, 36);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(13, 35);
    path.cubicTo(5, 23, 1, 18, 1, 12);
    path.arcTo(QRectF(1, 0, 24, 24), 180, -180);
    path.cubicTo(25, 18, 21, 23, 13, 35);
    p.setPen(QPen(fill.darker(150), 1.2));
    p.setBrush(fill);
    p.drawPath(path);
    mark(p);
    return image;
}

QImage disc(const QColor &fill, const std::function<void(QPainter &)> &mark)
{
    QImage image = canvas(24, 24);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1, 1, 22, 22));
    mark(p);
    return image;
}

bool save(const QImage &image, const QString &dir, const char *name)
{
    const QString path = dir + QLatin1Char('/') + QLatin1String(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    bool ok = true;

    // Start: green pin with a white ring.
    ok &= save(pin(QColor(46, 160, 67), [](QPainter &p) {
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(13, 12), 5, 5);
    }), dir, "icon_nav_start.png");

    // End: red pin with a white square.
    ok &= save(pin(QColor(214, 48, 49), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8.5, 7.5, 9, 9));
    }), dir, "icon_nav_end.png");

    // Bus: blue disc with a bus front.
    ok &= save(disc(QColor(41, 128, 185), [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(7, 5, 10, 12), 2, 2);
        p.setBrush(QColor(41, 128, 185));
        p.drawRect(QRectF(8.5, 7, 7, 4));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(7.5, 16.5, 3, 3));
        p.drawEllipse(QRectF(13.5, 16.5, 3, 3));
    }), dir, "icon_nav_bus.png");

    // Rail: purple disc with two rails and sleepers.
    ok &= save(disc(QColor(142, 68, 173), [](QPainter &p) {
        p.setPen(QPen(Qt::white, 1.6));
        p.drawLine(QPointF(9, 5), QPointF(9, 19));
        p.drawLine(QPointF(15, 5), QPointF(15, 19));
        for (int y = 7; y <= 17; y += 4)
            p.drawLine(QPointF(7, y), QPointF(17, y));
    }), dir, "icon_nav_rail.png");

    // Direction: blue disc with an arrow pointing up (north); the client rotates it.
    ok &= save(disc(QColor(52, 120, 246), [](QPainter &p) {
        QPainterPath arrow;
        arrow.moveTo(12, 4);
        arrow.lineTo(18, 13);
        arrow.lineTo(14, 13);
        arrow.lineTo(14, 19);
        arrow.lineTo(10, 19);
        arrow.lineTo(10, 13);
        arrow.lineTo(6, 13);
        arrow.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(arrow);
    }), dir, "icon_direction.png");

    // Way point: orange disc with a white diamond.
    ok &= save(disc(QColor(230, 126, 34), [](QPainter &p) {
        QPainterPath diamond;
        diamond.moveTo(12, 6);
        diamond.lineTo(18, 12);
        diamond.lineTo(12, 18);
        diamond.lineTo(6, 12);
        diamond.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(diamond);
    }), dir, "icon_nav_waypoint.png");

    return ok ? 0 : 1;
}
