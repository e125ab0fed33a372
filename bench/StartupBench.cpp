// Figures 1 and 5: process start to the first frame of the home screen, and resident memory
// then, against a bare Qt window started the same way (both report through the first-frame
// probe and quit).
#include "BenchReport.h"
#include "Benches.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <optional>

namespace {
struct Sample {
    double startupMs = 0;
    double rssKb = 0;
};

std::optional<Sample> runOnce(const QString &program)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LQ_FIRST_FRAME_EXIT"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto started = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now().time_since_epoch()).count();
    process.start(program, {});
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() == 4 && parts.at(0) == "first-frame" && parts.at(2) == "rss-kb")
            return Sample{(parts.at(1).toLongLong() - started) / 1000.0, parts.at(3).toDouble()};
    }
    return std::nullopt;
}
} // namespace

int runStartupBench(const QString &client, const QString &bare, int runs)
{
    // One run each first: the intro of a first start, file caches.
    if (!runOnce(client) || !runOnce(bare)) {
        BenchReport::line(QStringLiteral("startup: a program did not report its first frame"));
        return 1;
    }
    BenchReport::Pairs startup, memory;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Sample> c = runOnce(client);
        const std::optional<Sample> b = runOnce(bare);
        if (!c || !b) {
            BenchReport::line(QStringLiteral("startup: a program did not report its first frame"));
            return 1;
        }
        startup.add(c->startupMs, b->startupMs);
        memory.add(c->rssKb / 1024, b->rssKb / 1024);
    }
    BenchReport::figure(QStringLiteral("start-up to home screen (median of %1 pairs)").arg(runs), startup,
                        QStringLiteral("ms"), 1.5);
    BenchReport::figure(QStringLiteral("resident memory, home screen shown"), memory, QStringLiteral("MiB"), 2);
    return 0;
}
