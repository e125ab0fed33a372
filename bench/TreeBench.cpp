// Figure 3: building the tax-office tree from a generated feed; cost per entry at 1,000,
// 10,000 and 100,000 entries.
#include "BenchReport.h"
#include "Benches.h"

#include "model/Json2PojoUtil.h"
#include "model/JsonConfigObject.h"

#include <QElapsedTimer>
#include <QStringList>

namespace {
// One top-level office for every ten entries, the others spread over them.
QString generatedFeed(int entries)
{
    QStringList parts;
    parts.reserve(entries);
    const int tops = qMax(1, entries / 10);
    for (int i = 0; i < entries; ++i) {
        const bool top = i < tops;
        parts << QStringLiteral("{\"level\":\"%1\",\"type\":\"fenju\",\"index\":\"o%2\",\"parent\":\"%3\","
                                "\"name\":\"岚桥第%2办税服务厅\",\"addr\":\"岚桥市示例路%2号\",\"pic\":\"p%2.png\","
                                "\"tel\":[\"0510-%2\",\"12366\"],\"worktime\":[\"上午9:00-12:00\",\"下午13:30-17:00\"],"
                                "\"posn\":[120.%2,31.%2]}")
                     .arg(top ? 1 : 2)
                     .arg(i)
                     .arg(top ? QStringLiteral("0") : QStringLiteral("o%1").arg(i % tops));
    }
    return QStringLiteral("{\"taxlocation\":[") + parts.join(QLatin1Char(',')) + QStringLiteral("]}");
}

// Median build time per entry in microseconds.
double perEntryUs(int entries, int repeats)
{
    gJsonConfig().taxLoc = generatedFeed(entries);
    QList<double> perEntry;
    for (int r = 0; r < repeats; ++r) {
        Json2PojoUtil::resetForTesting();
        QElapsedTimer timer;
        timer.start();
        Json2PojoUtil::taxlocationJson2Dic();
        perEntry << timer.nsecsElapsed() / 1e3 / entries;
        if (!Json2PojoUtil::taxLocHeaderTitleMutableArray()
            || Json2PojoUtil::taxLocHeaderTitleMutableArray()->size() != qMax(1, entries / 10))
            return -1;
    }
    Json2PojoUtil::resetForTesting();
    return BenchReport::median(perEntry);
}
} // namespace

int runTreeBench()
{
    perEntryUs(1000, 3);   // warm-up
    const double small = perEntryUs(1000, 21);
    const double medium = perEntryUs(10000, 9);
    const double large = perEntryUs(100000, 5);
    if (small < 0 || medium < 0 || large < 0) {
        BenchReport::line(QStringLiteral("tree: the generated tree came out wrong"));
        return 1;
    }
    BenchReport::line(QStringLiteral("INFO\ttax-office tree per entry: 1,000: %1 us, 10,000: %2 us, 100,000: %3 us")
                          .arg(small, 0, 'f', 2).arg(medium, 0, 'f', 2).arg(large, 0, 'f', 2));
    BenchReport::figure(QStringLiteral("tax-office tree per entry, 100,000 vs 1,000"), large, small,
                        QStringLiteral("us"), 1.5);
    return 0;
}
