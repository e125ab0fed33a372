// Draws every picture of the client into a folder (resources/images by default):
//   lq-artwork [output-folder]
// The pictures are flat artwork in the primary colour family: Font Awesome glyphs, simple
// shapes and Noto CJK text, each at 1x and 2x, so running it again gives the same files.
#include "GifWriter.h"
#include "Painter.h"

#include <QDir>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>

using namespace art;

namespace {

// Output folder, set in main before any picture is written.
QString g_out;
// Files that failed; main turns a non-zero count into exit status 1.
int g_failures = 0;

void write(const QString &name, int w, int h, const Draw &draw, bool doubled = true)
{
    const QFileInfo info(name);
    const QList<qreal> scales = doubled ? QList<qreal>{1, 2} : QList<qreal>{1};
    for (qreal scale : scales) {
        const QString file = scale == 1 ? name
                                        : info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
        if (!save(render(w, h, scale, draw), g_out + QLatin1Char('/') + file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++g_failures;
        }
    }
}

// --- service grid -------------------------------------------------------------------

struct Service {
    const char *name;
    char32_t glyph;
};

// Four groups of eight; the group and position give the numbers in index_main_t_j.png.
const Service kServices[4][8] = {
    {{"地税微博", 0xf18a}, {"地税微信", 0xf1d7}, {"服务电话", 0xf095}, {"办税大厅", 0xf1ad},
     {"通知公告", 0xf0a1}, {"地税动态", 0xf1ea}, {"在线咨询", 0xf086}, {"局长信箱", 0xf0e0}},
    {{"办税指南", 0xf02d}, {"最新文件", 0xf15c}, {"规范文件", 0xf0c5}, {"优惠政策", 0xf06b},
     {"全站搜索", 0xf002}, {"基本税法", 0xf0e3}, {"社保法规", 0xf132}, {"税种介绍", 0xf022}},
    {{"发票查询", 0xf02a}, {"纳税信用查询", 0xf0a3}, {"社保缴费查询", 0xf09d}, {"社保证明", 0xf2c2},
     {"企业服务", 0xf0b1}, {"个人服务", 0xf007}, {"专家预约", 0xf0f0}, {"纳税人学堂", 0xf19d}},
    {{"办税日历", 0xf073}, {"办税地图", 0xf041}, {"个税计算", 0xf1ec}, {"社保计算", 0xf21e},
     {"车船税计算", 0xf1b9}, {"契税计算", 0xf015}, {"私房出租计算", 0xf084}, {"常用电话", 0xf098}},
};

// White glyphs on clear ground: the grid puts them on coloured rounded squares.
void serviceIcons()
{
    for (int t = 0; t < 4; ++t) {
        for (int j = 0; j < 8; ++j) {
            const char32_t g = kServices[t][j].glyph;
            // Numbers are 1-based: group 0, item 0 gives index_main_1_1.png.
            write(QStringLiteral("index_main_%1_%2.png").arg(t + 1).arg(j + 1), 40, 40, [g](QPainter &p, const QSizeF &s) {
                // A soft shadow keeps the glyph readable on the yellow square.
                drawGlyph(p, QRectF(QPointF(0, 1), s), g, 26, QColor(0, 0, 0, 40));
                drawGlyph(p, QRectF(QPointF(0, 0), s), g, 26, Qt::white);
            });
        }
    }
}

// --- tab bar ------------------------------------------------------------------------

struct Tab {
    const char *name;
    char32_t glyph;
};
const Tab kTabs[4] = {{"资讯服务", 0xf05a}, {"政策法规", 0xf24e}, {"查询服务", 0xf002}, {"办税工具", 0xf0ad}};

void tabs()
{
    for (int i = 0; i < 4; ++i) {
        for (bool active : {false, true}) {
            // Copied so the callback can capture the tab by value.
            const Tab tab = kTabs[i];
            const QString name = active ? QStringLiteral("index_tab_nav_%1_a.png").arg(i + 1)
                                        : QStringLiteral("index_tab_nav_%1.png").arg(i + 1);
            // Active tabs get the light tint, primary-coloured glyph, bold label and a 3-point
            // underline; inactive ones a grey ground and a 1-point grey line.
            write(name, 80, 50, [tab, active](QPainter &p, const QSizeF &s) {
                p.fillRect(QRectF(QPointF(0, 0), s), active ? kPrimaryLight : QColor(0xf7, 0xf8, 0xfa));
                const QColor c = active ? kPrimary : kMuted;
                drawGlyph(p, QRectF(0, 5, s.width(), 22), tab.glyph, 17, c);
                drawText(p, QRectF(0, 27, s.width(), 16), QString::fromUtf8(tab.name), 12, active ? kPrimary : kText,
                         active);
                if (active)
                    p.fillRect(QRectF(0, s.height() - 3, s.width(), 3), kPrimary);
                else
                    p.fillRect(QRectF(0, s.height() - 1, s.width(), 1), QColor(0xdd, 0xe1, 0xe6));
            });
        }
    }
}

// --- footer -------------------------------------------------------------------------

void footer()
{
    // The footer reuses Tab for its four name and glyph pairs.
    const Tab items[4] = {{"发票查询", 0xf029}, {"办税地图", 0xf279}, {"全站搜索", 0xf002}, {"系统设置", 0xf013}};
    for (int i = 0; i < 4; ++i) {
        const Tab item = items[i];
        write(QStringLiteral("index_bottom_%1.png").arg(i + 1), 80, 45, [item](QPainter &p, const QSizeF &s) {
            drawGlyph(p, QRectF(0, 3, s.width(), 22), item.glyph, 18, kPrimary);
            drawText(p, QRectF(0, 25, s.width(), 16), QString::fromUtf8(item.name), 11, kText);
        });
    }
}

// --- carousel -----------------------------------------------------------------------

void backdrop(QPainter &p, const QSizeF &s, const QColor &from, const QColor &to)
{
    // Diagonal gradient with two translucent circles centred near the corners, so part of each
    // falls off the picture.
    QLinearGradient g(0, 0, s.width(), s.height());
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    p.fillRect(QRectF(QPointF(0, 0), s), g);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    p.drawEllipse(QPointF(s.width() * 0.88, s.height() * 0.1), s.width() * 0.32, s.width() * 0.32);
    p.setBrush(QColor(255, 255, 255, 18));
    p.drawEllipse(QPointF(s.width() * 0.05, s.height() * 1.0), s.width() * 0.28, s.width() * 0.28);
}

struct Slide {
    const char *title;
    const char *subtitle;
    char32_t glyph;
    QColor from;
    QColor to;
};

void carousel()
{
    const Slide slides[3] = {
        {"岚桥地税 掌上办税", "随时随地查发票 · 第一时间了解税收政策", 0xf19c, QColor(0x4f, 0x9a, 0xdb), kPrimaryDark},
        {"发票真伪 一扫即知", "输入或扫描发票条码、二维码即可查询", 0xf029, QColor(0x3a, 0xa8, 0xc1), QColor(0x2a, 0x6f, 0xb0)},
        {"纳税人学堂", "政策课程 · 在线课件 · 报名预约", 0xf19d, QColor(0x5b, 0x8f, 0xd6), QColor(0x3b, 0x5f, 0xa8)},
    };
    for (int i = 0; i < 3; ++i) {
        const Slide slide = slides[i];
        // JPEG output, fully opaque because backdrop fills the whole area first.
        write(QStringLiteral("index_pic_%1.jpg").arg(i + 1), 320, 200, [slide](QPainter &p, const QSizeF &s) {
            backdrop(p, s, slide.from, slide.to);
            // Centred block so that the 80- and 160-point crops still show the title.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 40));
            // Radius 30 around x 52 spans 22 to 82, the same as the glyph's rectangle.
            p.drawEllipse(QPointF(52, s.height() / 2), 30, 30);
            drawGlyph(p, QRectF(22, s.height() / 2 - 30, 60, 60), slide.glyph, 30, Qt::white);
            drawText(p, QRectF(96, s.height() / 2 - 30, s.width() - 104, 32), QString::fromUtf8(slide.title), 22,
                     Qt::white, true, Qt::AlignLeft | Qt::AlignVCenter);
            drawText(p, QRectF(96, s.height() / 2 + 4, s.width() - 104, 22), QString::fromUtf8(slide.subtitle), 11,
                     QColor(255, 255, 255, 225), false, Qt::AlignLeft | Qt::AlignVCenter);
        });
    }
}

// --- intro panels -------------------------------------------------------------------

void intro()
{
    // Every panel uses the same colour pair; only text and glyph differ.
    const Slide panels[5] = {
        {"欢迎使用", "岚桥地税手机客户端，掌上办税便捷高效", 0xf19c, kPrimary, kPrimaryDark},
        {"发票查询", "输入或扫描发票，真伪一查便知", 0xf029, kPrimary, kPrimaryDark},
        {"个人服务", "个税与社保记录，随时查询", 0xf007, kPrimary, kPrimaryDark},
        {"办税地图", "就近找到办税服务厅，规划出行路线", 0xf041, kPrimary, kPrimaryDark},
        {"纳税人学堂", "课程报名、课件学习，一站完成", 0xf19d, kPrimary, kPrimaryDark},
    };
    for (int i = 0; i < 5; ++i) {
        const Slide panel = panels[i];
        // 320 x 568 points, so the 2x file is 640 x 1136 pixels.
        write(QStringLiteral("img_lanuch_%1.jpg").arg(i + 1), 320, 568, [panel](QPainter &p, const QSizeF &s) {
            QLinearGradient g(0, 0, 0, s.height());
            g.setColorAt(0, QColor(0xf5, 0xf9, 0xfd));
            g.setColorAt(1, kPrimaryLight);
            p.fillRect(QRectF(QPointF(0, 0), s), g);
            // A blue arc across the top with the badge on it.
            QPainterPath arc;
            arc.moveTo(0, 0);
            arc.lineTo(s.width(), 0);
            arc.lineTo(s.width(), 210);
            // The control point at 290 bends the bottom edge down between its ends at 210.
            arc.quadTo(s.width() / 2, 290, 0, 210);
            arc.closeSubpath();
            QLinearGradient blue(0, 0, s.width(), 260);
            blue.setColorAt(0, panel.from.lighter(108));
            blue.setColorAt(1, panel.to);
            p.fillPath(arc, blue);
            // The badge centre at y 250 lies on the arc's edge, half on blue and half below it.
            const QPointF centre(s.width() / 2, 250);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 0, 0, 22));
            p.drawEllipse(centre + QPointF(0, 3), 62, 62);
            p.setBrush(Qt::white);
            p.drawEllipse(centre, 62, 62);
            drawGlyph(p, QRectF(centre.x() - 60, centre.y() - 60, 120, 120), panel.glyph, 58, kPrimary);
            drawText(p, QRectF(0, 96, s.width(), 40), QStringLiteral("岚 桥 地 税"), 26, Qt::white, true);
            drawText(p, QRectF(20, 340, s.width() - 40, 40), QString::fromUtf8(panel.title), 26, kText, true);
            drawText(p, QRectF(20, 384, s.width() - 40, 24), QString::fromUtf8(panel.subtitle), 15, kMuted);
        });
    }
}

// --- small pictures -----------------------------------------------------------------

// Reads the written GIF back: every opaque pixel must come out as drawn.
bool sameAsGif(const QImage &drawn, const QImage &read)
{
    // Uses the writer's rules: drawn alpha of 128 or more must read back fully opaque, anything
    // less transparent, and a channel may differ by up to 15, the most that masking with 0xf0
    // removes.
    if (read.size() != drawn.size())
        return false;
    const QImage a = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage b = read.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if ((qAlpha(p) >= 128) != (qAlpha(q) == 255))
                return false;
            if (qAlpha(p) >= 128 && (qAbs(qRed(p) - qRed(q)) > 15 || qAbs(qGreen(p) - qGreen(q)) > 15
                                     || qAbs(qBlue(p) - qBlue(q)) > 15))
                return false;
        }
    }
    return true;
}

void smallPictures()
{
    write(QStringLiteral("index_tongzhi.png"), 22, 20, [](QPainter &p, const QSizeF &s) {
        drawGlyph(p, QRectF(QPointF(0, 0), s), 0xf0a1, 14, QColor(0xff, 0xa5, 0x00));
    });
    // Plain: the bar casts its own shadow line below itself.
    write(QStringLiteral("navbar_background.png"), 320, 44,
          [](QPainter &p, const QSizeF &s) { p.fillRect(QRectF(QPointF(0, 0), s), kPrimary); });
    write(QStringLiteral("HUD-Checkmark.png"), 37, 37, [](QPainter &p, const QSizeF &) {
        QPainterPath tick;
        tick.moveTo(8, 19.5);
        tick.lineTo(15.5, 27);
        tick.lineTo(29.5, 11);
        p.setPen(QPen(Qt::white, 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    });
    // The user button of the navigation bar: a white person on a light ring.
    for (qreal scale : {1.0, 2.0}) {
        const QImage user = render(24, 24, scale, [](QPainter &p, const QSizeF &s) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 255));
            p.drawEllipse(QRectF(QPointF(1, 1), s - QSizeF(2, 2)));
            drawGlyph(p, QRectF(QPointF(0, 1), s), 0xf007, 16, kPrimary);
        });
        const QString file = scale == 1 ? QStringLiteral("login_user_ren.gif") : QStringLiteral("login_user_ren@2x.gif");
        const QString path = g_out + QLatin1Char('/') + file;
        // A file Qt cannot read gives a null image whose size differs, so the check fails.
        if (!writeGif(user, path) || !sameAsGif(user, QImage(path))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++g_failures;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // Defaults to the offscreen platform so no display is needed, keeping a platform set in the
    // environment; this must precede QGuiApplication.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // The application object must exist before fonts are loaded and text is drawn.
    QGuiApplication app(argc, argv);
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    // Creates missing parent folders and succeeds if the folder already exists.
    if (!QDir().mkpath(g_out)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(g_out));
        return 1;
    }
    serviceIcons();
    tabs();
    footer();
    carousel();
    intro();
    smallPictures();
    // Every group is written even after a failure; any failure gives exit status 1.
    return g_failures == 0 ? 0 : 1;
}
