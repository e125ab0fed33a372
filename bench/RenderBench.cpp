// A list reply handed to the personal query screen, past the form screens' reply gate, and
// shown on its result screen (pushed, laid out and painted): the first frame of 10,000 rows against that of 10 rows and against
// the JSON parse of the same content; then the 10,000-row result scrolled from top to bottom
// a screen per frame, each frame painted, in frames per second against the 60 Hz display.
#include "BenchReport.h"
#include "Benches.h"

#include "model/FormReplyGate.h"
#include "platform/formkit/FormDefinition.h"
#include "platform/formkit/FormTableView.h"
#include "platform/formkit/FormViewController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/personal/GrgnMxQueryViewController.h"
#include "service/PmpMessages.h"

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QStringList>
#include <QTimer>

#include <algorithm>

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

struct Timing {
    double renderUs = -1;   // median, whole reply
    double parseUs = -1;    // median JSON parse of the same content
};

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

Timing measure(platform::NavigationController &nav, GrgnMxQueryViewController &handler, int rows, int repeats)
{
    const QString content = listReply(rows);
    const PmpRequestMessage request = listRequest();
    const PmpResponsesMessage response = listResponse(content);
    QList<double> render, parse;
    for (int r = 0; r < repeats; ++r) {
        const qsizetype depth = nav.viewControllers().size();
        QElapsedTimer timer;
        timer.start();
        // As a finished request hands its reply over: the form screens' gate, then the screen.
        if (!evaluateFormReplyGate(request, response).handOver)
            return {};
        handler.handleResponseMessage(request, response);
        if (nav.viewControllers().size() != depth + 1)
            return {};
        // Laid out and painted as the window would show it.
        const QPixmap frame = nav.topViewController()->view()->grab();
        render << timer.nsecsElapsed() / 1e3;
        if (frame.isNull())
            return {};
        nav.popViewControllerAnimated(false);
        settle();

        timer.restart();
        const QJsonDocument doc = QJsonDocument::fromJson(content.toUtf8());
        parse << timer.nsecsElapsed() / 1e3;
        if (!doc.isObject())
            return {};
    }
    return {BenchReport::median(render), BenchReport::median(parse)};
}

struct Scrolling {
    int frames = 0;
    double fps = -1;
    double medianFrameMs = 0;
    double slowestFrameMs = 0;
};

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
    view->grab();
    settle();
    const qreal step = table->contentsRect().height();
    const qreal end = table->maximumContentOffset().y();
    Scrolling result;
    QList<double> frames;
    QElapsedTimer total;
    total.start();
    for (qreal y = 0;;) {
        QElapsedTimer frame;
        frame.start();
        y = qMin(y + step, end);
        table->setContentOffset(QPointF(0, y));
        QCoreApplication::sendPostedEvents();
        if (view->grab().isNull())
            return {};
        frames << frame.nsecsElapsed() / 1e6;
        if (y >= end)
            break;
    }
    const double seconds = total.nsecsElapsed() / 1e9;
    // The last rows must be the ones shown.
    const bool atEnd = table->contentOffset().y() >= end && end > 0;
    nav.popViewControllerAnimated(false);
    settle();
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
        const Timing t = measure(*nav, *handler, onlyRows, 3);
        BenchReport::line(QStringLiteral("INFO\tfirst frame of a %1-row result: %2 us, its JSON parse: %3 us")
                              .arg(onlyRows)
                              .arg(t.renderUs, 0, 'f', 0)
                              .arg(t.parseUs, 0, 'f', 0));
        return t.renderUs < 0;
    }
    constexpr int kLong = 10000;
    measure(*nav, *handler, 100, 3);   // warm-up: fonts, styles, caches
    const Timing t10 = measure(*nav, *handler, 10, 31);
    const Timing tLong = measure(*nav, *handler, kLong, 11);
    const Scrolling scrolling = scroll(*nav, *handler, kLong);
    if (t10.renderUs < 0 || tLong.renderUs < 0 || scrolling.fps < 0) {
        BenchReport::line(QStringLiteral("render: the result screen did not show the rows"));
        return 1;
    }
    BenchReport::line(QStringLiteral("INFO\tfirst frame: 10 rows %1 us, 10,000 rows %2 us (their JSON parse %3 us)")
                          .arg(t10.renderUs, 0, 'f', 0)
                          .arg(tLong.renderUs, 0, 'f', 0)
                          .arg(tLong.parseUs, 0, 'f', 0));
    BenchReport::line(QStringLiteral("INFO\tscrolling 10,000 rows: %1 frames, median %2 ms, slowest %3 ms")
                          .arg(scrolling.frames)
                          .arg(scrolling.medianFrameMs, 0, 'f', 2)
                          .arg(scrolling.slowestFrameMs, 0, 'f', 2));
    BenchReport::figure(QStringLiteral("first frame, 10,000-row result vs 10-row"), tLong.renderUs / 1000,
                        t10.renderUs / 1000, QStringLiteral("ms"), 2);
    BenchReport::figure(QStringLiteral("first frame, 10,000-row result vs its JSON parse"), tLong.renderUs / 1000,
                        tLong.parseUs / 1000, QStringLiteral("ms"), 0);
    BenchReport::figure(QStringLiteral("scrolling a 10,000-row result, top to bottom"), scrolling.fps, 60,
                        QStringLiteral("fps"), 1, BenchReport::Goal::AtLeast);
    return 0;
}
