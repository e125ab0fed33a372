// Figure 4: a list reply of 10, 100 and 1,000 rows handed to the personal query screen and
// shown on its result screen (pushed, laid out and painted); cost per row, and the
// 1,000-row render against the JSON parse of the same content.
#include "BenchReport.h"
#include "Benches.h"

#include "platform/formkit/FormDefinition.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/personal/GrgnMxQueryViewController.h"
#include "service/PmpMessages.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QStringList>
#include <QTimer>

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

Timing measure(platform::NavigationController &nav, GrgnMxQueryViewController &handler, int rows, int repeats)
{
    const QString content = listReply(rows);
    const PmpRequestMessage request = PmpRequestMessage::builder()
                                          .setFuncId(QStringLiteral("grsdswsqk"))
                                          .setParams(QStringLiteral("servId;skssqs;skssqz"))
                                          .setValues(QStringLiteral("grsdswsqk;20150101;20151231"))
                                          .buildPartial();
    const PmpResponsesMessage response = PmpResponsesMessage::builder()
                                             .setReturnCode(QStringLiteral("00"))
                                             .setReturnMsg(QString())
                                             .setBusinessContent(content)
                                             .buildPartial();
    QList<double> render, parse;
    for (int r = 0; r < repeats; ++r) {
        const qsizetype depth = nav.viewControllers().size();
        QElapsedTimer timer;
        timer.start();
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
        BenchReport::line(QStringLiteral("INFO\tresult rendering of %1 rows: %2 us").arg(onlyRows).arg(t.renderUs, 0, 'f', 0));
        return t.renderUs < 0;
    }
    measure(*nav, *handler, 100, 3);   // warm-up: fonts, styles, caches
    const Timing t10 = measure(*nav, *handler, 10, 31);
    const Timing t100 = measure(*nav, *handler, 100, 15);
    const Timing t1000 = measure(*nav, *handler, 1000, 9);
    if (t10.renderUs < 0 || t100.renderUs < 0 || t1000.renderUs < 0) {
        BenchReport::line(QStringLiteral("render: the result screen did not show the rows"));
        return 1;
    }
    BenchReport::line(QStringLiteral("INFO\tresult rendering per row: 10: %1 us, 100: %2 us, 1,000: %3 us")
                          .arg(t10.renderUs / 10, 0, 'f', 2)
                          .arg(t100.renderUs / 100, 0, 'f', 2)
                          .arg(t1000.renderUs / 1000, 0, 'f', 2));
    BenchReport::figure(QStringLiteral("result rendering per row, 1,000 vs 10"), t1000.renderUs / 1000,
                        t10.renderUs / 10, QStringLiteral("us"), 1.5);
    BenchReport::figure(QStringLiteral("result rendering, 1,000 rows vs their JSON parse"), t1000.renderUs / 1000,
                        t1000.parseUs / 1000, QStringLiteral("ms"), 0);
    return 0;
}
