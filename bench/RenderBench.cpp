// A list reply handed to the personal query screen, past the form screens' reply gate, and
// shown on its result screen (pushed, laid out and painted): the first frame of 10,000 rows against that of 10 rows and against
// the JSON parse of the same content, by turns; then the 10,000-row result scrolled from top to
// bottom a screen per frame, each frame painted and checked to show its rows, in frames per second
// against the 60 Hz display.
#include "BenchReport.h"
#include "Benches.h"

#include "model/FormReplyGate.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/formkit/FormTableView.h"
#include "platform/formkit/FormViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/personal/GrgnMxQueryViewController.h"
#include "service/PmpMessages.h"

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QImage>
#include <QJsonDocument>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {
// One list of rows with four fields, as the tax-payment query answers.
QString listReply(int rows)
{
    QStringList items;
    items.reserve(rows);
    for (int i = 0; i < rows; ++i) {
        items << QStringLiteral("{\"SKSSQS\":\"2015-%1-01\",\"SKSSQZ\":\"2015-%1-28\",\"SJSE\":\"%2.00\",\"RKRQ\":\"2015-%1-10\"}")
                     .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                     .arg(100 + i);
    }
    return QStringLiteral("{\"MESSAGEINFO\":{\"RTNCODE\":\"ZRR0000\",\"RTNMSG\":\"成功\",\"DTAILINFO\":{"
                          "\"XSSX\":\"WSQK\",\"XSSX_CH\":{\"WSQK\":\"完税情况\"},"
                          "\"XSSX_WSQK\":\"SKSSQS;SKSSQZ;SJSE;RKRQ\","
                          "\"XSSX_CH_WSQK\":{\"SKSSQS\":\"所属期起\",\"SKSSQZ\":\"所属期止\",\"SJSE\":\"实缴税额\",\"RKRQ\":\"入库日期\"},"
                          "\"WSQK\":[")
        + items.join(QLatin1Char(',')) + QStringLiteral("]}}}");
}

// Lets deferred deletes and posted events of the last round run; not timed.
void settle()
{
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
}

PmpRequestMessage listRequest()
{
    return PmpRequestMessage::builder()
        .setFuncId(QStringLiteral("grsdswsqk"))
        .setParams(QStringLiteral("servId;skssqs;skssqz"))
        .setValues(QStringLiteral("grsdswsqk;20150101;20151231"))
        .buildPartial();
}

PmpResponsesMessage listResponse(const QString &content)
{
    return PmpResponsesMessage::builder()
        .setReturnCode(QStringLiteral("00"))
        .setReturnMsg(QString())
        .setBusinessContent(content)
        .buildPartial();
}

// One reply of so many rows, ready to hand over.
struct Reply {
    explicit Reply(int rows) : content(listReply(rows)), request(listRequest()), response(listResponse(content)) {}
    QString content;
    PmpRequestMessage request;
    PmpResponsesMessage response;
};

// Microseconds from the reply's hand-over to its result screen's first frame; -1 when the
// screen did not come.
double firstFrameUs(platform::NavigationController &nav, GrgnMxQueryViewController &handler, const Reply &reply)
{
    const qsizetype depth = nav.viewControllers().size();
    QElapsedTimer timer;
    timer.start();
    // As a finished request hands its reply over: the form screens' gate, then the screen.
    if (!evaluateFormReplyGate(reply.request, reply.response).handOver)
        return -1;
    handler.handleResponseMessage(reply.request, reply.response);
    if (nav.viewControllers().size() != depth + 1)
        return -1;
    // Laid out and painted as the window would show it.
    const QPixmap frame = nav.topViewController()->view()->grab();
    const double us = timer.nsecsElapsed() / 1e3;
    nav.popViewControllerAnimated(false);
    settle();
    return frame.isNull() ? -1 : us;
}

double parseUs(const Reply &reply)
{
    QElapsedTimer timer;
    timer.start();
    const QJsonDocument doc = QJsonDocument::fromJson(reply.content.toUtf8());
    const double us = timer.nsecsElapsed() / 1e3;
    return doc.isObject() ? us : -1;
}

struct Scrolling {
    int frames = 0;
    double fps = -1;
    double medianFrameMs = 0;
    double slowestFrameMs = 0;
    QString fault; // why the run does not count
};

// Darker than anything but text on the result screen: the scroll indicator and the separators
// are lighter, the rows' titles black.
constexpr int kTextGray = 100;

bool showsText(const QImage &frame, const QRect &area)
{
    const QRect inside = area.intersected(frame.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(frame.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(line[x]) < kTextGray)
                return true;
        }
    }
    return false;
}

// Why a frame does not show the rows of its offset, or empty: each row wholly in sight has its
// text painted, and the top one is not the one the frame before had there. A table that paints
// no rows would otherwise scroll fast. top: the top row's element, of the frame before and then of this one.
QString rowsFault(const QPixmap &shot, QWidget *view, platform::FormTableView *table, const platform::FormElement *&top)
{
    const QImage frame = shot.toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = shot.devicePixelRatio();
    auto inFrame = [&](const QWidget *widget) {
        const QRect at(widget->mapTo(view, QPoint()), widget->size());
        return QRect((QPointF(at.topLeft()) * scale).toPoint(), (QSizeF(at.size()) * scale).toSize());
    };
    const QRect sight = inFrame(table->viewport());
    QList<platform::FormRowWidget *> rows;
    for (platform::FormRowWidget *row : table->findChildren<platform::FormRowWidget *>()) {
        if (row->isVisibleTo(view) && sight.contains(inFrame(row)))
            rows << row;
    }
    if (rows.isEmpty())
        return QStringLiteral("no row in sight");
    std::sort(rows.begin(), rows.end(),
              [&](const QWidget *a, const QWidget *b) { return inFrame(a).top() < inFrame(b).top(); });
    for (const platform::FormRowWidget *row : rows) {
        if (!showsText(frame, inFrame(row)))
            return QStringLiteral("a row in sight without text, at y %1").arg(inFrame(row).top());
    }
    const platform::FormElement *before = std::exchange(top, rows.first()->element());
    return top == before ? QStringLiteral("the same top row as the frame before") : QString();
}

// The result shown, then scrolled to its end a screen height per frame; every frame is
// painted, and what a frame posts is delivered before the next, as the event loop would.
Scrolling scroll(platform::NavigationController &nav, GrgnMxQueryViewController &handler, int rows)
{
    const qsizetype depth = nav.viewControllers().size();
    handler.handleResponseMessage(listRequest(), listResponse(listReply(rows)));
    auto *screen = nav.viewControllers().size() == depth + 1
                       ? dynamic_cast<platform::FormViewController *>(nav.topViewController())
                       : nullptr;
    platform::FormTableView *table = screen ? screen->tableView() : nullptr;
    if (!table)
        return {};
    QWidget *view = screen->view();
    Scrolling result;
    const platform::FormElement *top = nullptr;
    result.fault = rowsFault(view->grab(), view, table, top);
    settle();
    const qreal step = table->contentsRect().height();
    const qreal end = table->maximumContentOffset().y();
    QList<double> frames;
    for (qreal y = 0; result.fault.isEmpty();) {
        QElapsedTimer frame;
        frame.start();
        y = qMin(y + step, end);
        table->setContentOffset(QPointF(0, y));
        QCoreApplication::sendPostedEvents();
        const QPixmap shot = view->grab();
        frames << frame.nsecsElapsed() / 1e6;
        // Not timed: what the frame shows.
        result.fault = shot.isNull() ? QStringLiteral("no picture") : rowsFault(shot, view, table, top);
        if (!result.fault.isEmpty())
            result.fault = QStringLiteral("frame %1, offset %2 of %3: %4")
                               .arg(frames.size())
                               .arg(y, 0, 'f', 0)
                               .arg(end, 0, 'f', 0)
                               .arg(result.fault);
        if (y >= end)
            break;
    }
    // Only the frames' own time counts, not the checks between them.
    double seconds = 0;
    for (double ms : frames)
        seconds += ms / 1e3;
    // The last rows must be the ones shown.
    const bool atEnd = table->contentOffset().y() >= end && end > 0;
    nav.popViewControllerAnimated(false);
    settle();
    if (!result.fault.isEmpty())
        return result;
    if (!atEnd || seconds <= 0)
        return {};
    result.frames = int(frames.size());
    result.fps = frames.size() / seconds;
    result.medianFrameMs = BenchReport::median(frames);
    result.slowestFrameMs = *std::max_element(frames.cbegin(), frames.cend());
    return result;
}
} // namespace

int runRenderBench(int onlyRows)
{
    auto handler = std::make_shared<GrgnMxQueryViewController>();
    handler->initWithRoot(platform::FormDefinition::rootWithName(QStringLiteral("grmenuform")));
    auto nav = std::make_shared<platform::NavigationController>(handler);
    platform::Window window(QRect(0, 0, 320, 568));
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    settle();

    if (onlyRows > 0) {
        // One size only, for a profiler.
        const Reply reply(onlyRows);
        QList<double> frames;
        for (int r = 0; r < 3; ++r)
            frames << firstFrameUs(*nav, *handler, reply);
        const double us = BenchReport::median(frames);
        BenchReport::line(QStringLiteral("INFO\tfirst frame of a %1-row result: %2 us, its JSON parse: %3 us")
                              .arg(onlyRows)
                              .arg(us, 0, 'f', 0)
                              .arg(parseUs(reply), 0, 'f', 0));
        return *std::min_element(frames.cbegin(), frames.cend()) < 0;
    }
    constexpr int kLong = 10000;
    const Reply warmUp(100), shortReply(10), longReply(kLong);
    for (int r = 0; r < 3; ++r)
        firstFrameUs(*nav, *handler, warmUp); // fonts, styles, caches
    // By turns: the long result, the short one, the long one's parse.
    BenchReport::Pairs againstShort, againstParse;
    for (int r = 0; r < 15; ++r) {
        const double longUs = firstFrameUs(*nav, *handler, longReply);
        const double shortUs = firstFrameUs(*nav, *handler, shortReply);
        const double parse = parseUs(longReply);
        if (longUs < 0 || shortUs < 0 || parse < 0) {
            BenchReport::line(QStringLiteral("render: the result screen did not show the rows"));
            return 1;
        }
        againstShort.add(longUs / 1000, shortUs / 1000);
        againstParse.add(longUs / 1000, parse / 1000);
    }
    const Scrolling scrolling = scroll(*nav, *handler, kLong);
    if (!scrolling.fault.isEmpty()) {
        BenchReport::line(QStringLiteral("render: scrolling does not count, the rows are not shown: ")
                          + scrolling.fault);
        return 1;
    }
    if (scrolling.fps < 0) {
        BenchReport::line(QStringLiteral("render: the result screen did not show the rows"));
        return 1;
    }
    BenchReport::line(QStringLiteral("INFO\tscrolling 10,000 rows: %1 frames, median %2 ms, slowest %3 ms")
                          .arg(scrolling.frames)
                          .arg(scrolling.medianFrameMs, 0, 'f', 2)
                          .arg(scrolling.slowestFrameMs, 0, 'f', 2));
    BenchReport::figure(QStringLiteral("first frame, 10,000-row result vs 10-row (%1 pairs)").arg(againstShort.size()),
                        againstShort, QStringLiteral("ms"), 2);
    BenchReport::figure(QStringLiteral("first frame, 10,000-row result vs its JSON parse"), againstParse,
                        QStringLiteral("ms"), 0);
    // Against the display's refresh, not a baseline of this run.
    BenchReport::figure(QStringLiteral("scrolling a 10,000-row result, top to bottom"), scrolling.fps, 60,
                        QStringLiteral("fps"), 1, BenchReport::Goal::AtLeast);
    return 0;
}
