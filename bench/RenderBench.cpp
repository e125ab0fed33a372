// Figure 4: a list reply of 10, 100 and 1,000 rows handed to the invoice result screen and
// painted; cost per row, and the 1,000-row render against the JSON parse of its content.
#include "BenchReport.h"
#include "Benches.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/invoice/FpcxViewController.h"
#include "service/PmpMessages.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QStringList>

namespace {
QString listReply(int rows)
{
    QStringList keys;
    QString fields;
    for (int i = 0; i < rows; ++i) {
        const QString key = QStringLiteral("f%1").arg(i);
        keys << key;
        fields += QStringLiteral(",\"%1\":\"第%2项：岚桥市示例商贸有限公司 2014-05-01 ¥%2.00\"").arg(key).arg(i);
    }
    return QStringLiteral("{\"fpcxjg\":{\"result\":\"success\",\"errMsg\":\"\",\"fpcxjgmx\":{\"result\":\"success\","
                          "\"errMsg\":\"\",\"sfwlfp_dm\":\"N\",\"xssx\":\"")
        + keys.join(QLatin1Char(';')) + QStringLiteral("\"") + fields + QStringLiteral("}}}");
}

struct Timing {
    double renderUs = 0;   // median, whole reply
    double parseUs = 0;    // median JSON parse of the same content
};

Timing measure(FpcxViewController &screen, int rows, int repeats)
{
    const QString content = listReply(rows);
    const PmpRequestMessage request = PmpRequestMessage::builder()
                                          .setFuncId(QStringLiteral("nsrfpcy"))
                                          .setParams(QStringLiteral("servId;fpdm;fphm"))
                                          .setValues(QStringLiteral("nsrfpcy;144031400110;01234567"))
                                          .buildPartial();
    const PmpResponsesMessage response = PmpResponsesMessage::builder()
                                             .setReturnCode(QStringLiteral("00"))
                                             .setReturnMsg(QStringLiteral("ok"))
                                             .setBusinessContent(content)
                                             .buildPartial();
    QList<double> render, parse;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        screen.handleResponseMessage(request, response);
        // Laid out and painted as the window would show it.
        const QPixmap frame = screen.view()->grab();
        render << timer.nsecsElapsed() / 1e3;
        if (frame.isNull() || screen.dataParentArray().size() != rows)
            return {-1, -1};

        timer.restart();
        const QJsonDocument doc = QJsonDocument::fromJson(content.toUtf8());
        parse << timer.nsecsElapsed() / 1e3;
        if (!doc.isObject())
            return {-1, -1};
    }
    return {BenchReport::median(render), BenchReport::median(parse)};
}
} // namespace

int runRenderBench()
{
    auto screen = std::make_shared<FpcxViewController>();
    auto nav = std::make_shared<platform::NavigationController>(screen);
    platform::Window window(QRect(0, 0, 320, 568));
    window.setRootViewController(nav);
    window.makeKeyAndVisible();

    measure(*screen, 100, 3);   // warm-up: fonts, styles, caches
    const Timing t10 = measure(*screen, 10, 31);
    const Timing t100 = measure(*screen, 100, 15);
    const Timing t1000 = measure(*screen, 1000, 9);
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
