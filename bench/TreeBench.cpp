// Figure 3: building the tax-office tree from a generated feed; cost per entry at 1,000,
// 10,000 and 100,000 entries.
#include "BenchReport.h"
#include "Benches.h"

#include "model/Json2PojoUtil.h"
#include "model/JsonConfigObject.h"
#include "model/TaxOfficeFeed.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QStringList>

#include <sys/resource.h>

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

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Median build time per entry in microseconds over some builds of one feed; the page faults
// the builds took are added to faults.
double perEntryUs(const QString &feed, int entries, int repeats, long &faults)
{
    gJsonConfig().taxLoc = feed;
    QList<double> perEntry;
    for (int r = 0; r < repeats; ++r) {
        Json2PojoUtil::resetForTesting();
        const long faultsBefore = minorFaults();
        QElapsedTimer timer;
        timer.start();
        Json2PojoUtil::taxlocationJson2Dic();
        perEntry << timer.nsecsElapsed() / 1e3 / entries;
        faults += minorFaults() - faultsBefore;
        if (!Json2PojoUtil::taxLocHeaderTitleMutableArray()
            || Json2PojoUtil::taxLocHeaderTitleMutableArray()->size() != qMax(1, entries / 10))
            return -1;
    }
    Json2PojoUtil::resetForTesting();
    return BenchReport::median(perEntry);
}

// What every build does before it makes a single office: parse the feed and read each entry's
// fields, the texts freed again at once. Its growth with the size is the tree's floor.
double readPerEntryUs(const QString &feed, int entries, int repeats)
{
    QList<double> perEntry;
    for (int r = 0; r < repeats; ++r) {
        QElapsedTimer timer;
        timer.start();
        qsizetype read = 0;
        for (const QJsonValue &value : TaxOfficeFeed::entries(feed))
            read += TaxOfficeFeed::office(value.toObject()).index.size() > 0;
        perEntry << timer.nsecsElapsed() / 1e3 / entries;
        if (read != entries)
            return -1;
    }
    return BenchReport::median(perEntry);
}
} // namespace

int runTreeBench()
{
    // The sizes take turns, so that a busy spell of the machine weighs on all of them.
    const QList<int> sizes{1000, 10000, 100000};
    const QList<int> repeats{25, 5, 1};
    QList<QString> feeds;
    for (int n : sizes)
        feeds << generatedFeed(n);
    QList<QList<double>> rounds(sizes.size());
    QList<long> faults(sizes.size(), 0);
    long warmUpFaults = 0;
    perEntryUs(feeds.at(0), sizes.at(0), 5, warmUpFaults);
    for (int round = 0; round < 7; ++round) {
        for (qsizetype i = 0; i < sizes.size(); ++i) {
            const double us = perEntryUs(feeds.at(i), sizes.at(i), repeats.at(i), faults[i]);
            if (us < 0) {
                BenchReport::line(QStringLiteral("tree: the generated tree came out wrong"));
                return 1;
            }
            rounds[i] << us;
        }
    }
    // For comparison: the JSON parse alone of the smallest and largest feed.
    auto parseUs = [&](qsizetype i, int times) {
        QList<double> us;
        for (int r = 0; r < times; ++r) {
            QElapsedTimer timer;
            timer.start();
            const QJsonDocument doc = QJsonDocument::fromJson(feeds.at(i).toUtf8());
            us << timer.nsecsElapsed() / 1e3 / sizes.at(i);
            if (!doc.isObject())
                return -1.0;
        }
        return BenchReport::median(us);
    };
    BenchReport::line(QStringLiteral("INFO\ttax-office feed JSON parse alone per entry: 1,000: %1 us, 100,000: %2 us")
                          .arg(parseUs(0, 25), 0, 'f', 2).arg(parseUs(2, 5), 0, 'f', 2));
    const double readSmall = readPerEntryUs(feeds.at(0), sizes.at(0), 25);
    const double readLarge = readPerEntryUs(feeds.at(2), sizes.at(2), 5);
    if (readSmall < 0 || readLarge < 0) {
        BenchReport::line(QStringLiteral("tree: the generated feed read wrong"));
        return 1;
    }
    BenchReport::line(QStringLiteral("INFO\ttax-office feed parse and read of every entry per entry: 1,000: %1 us, "
                                     "100,000: %2 us (%3 x)")
                          .arg(readSmall, 0, 'f', 2).arg(readLarge, 0, 'f', 2).arg(readLarge / readSmall, 0, 'f', 2));
    const double small = BenchReport::median(rounds.at(0));
    const double medium = BenchReport::median(rounds.at(1));
    const double large = BenchReport::median(rounds.at(2));
    BenchReport::line(QStringLiteral("INFO\ttax-office tree per entry: 1,000: %1 us, 10,000: %2 us, 100,000: %3 us")
                          .arg(small, 0, 'f', 2).arg(medium, 0, 'f', 2).arg(large, 0, 'f', 2));
    // Memory the allocator gave back and takes again costs a page fault per page; a build that
    // finds it still mapped takes none.
    auto faultsPerEntry = [&](qsizetype i) { return double(faults.at(i)) / (7.0 * repeats.at(i) * sizes.at(i)); };
    BenchReport::line(QStringLiteral("INFO\ttax-office tree page faults per entry: 1,000: %1, 100,000: %2")
                          .arg(faultsPerEntry(0), 0, 'f', 3).arg(faultsPerEntry(2), 0, 'f', 3));
    BenchReport::line(QStringLiteral("INFO\ttax-office tree per entry beyond that read: 1,000: %1 us, 100,000: %2 us (%3 x)")
                          .arg(small - readSmall, 0, 'f', 2).arg(large - readLarge, 0, 'f', 2)
                          .arg((large - readLarge) / (small - readSmall), 0, 'f', 2));
    // Each round's largest size against its smallest.
    BenchReport::Pairs growth;
    for (qsizetype round = 0; round < rounds.at(0).size(); ++round)
        growth.add(rounds.at(2).at(round), rounds.at(0).at(round));
    BenchReport::figure(QStringLiteral("tax-office tree per entry, 100,000 vs 1,000"), growth, QStringLiteral("us"),
                        1.5);
    return 0;
}
