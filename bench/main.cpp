// lq-bench FIGURE [options]: one benchmark per run, its figure lines on stdout.
//   startup --client EXE --bare EXE [--runs N]
//   cycle [--runs N]      (against a stand-in started by run-with-bureau)
//   tree
//   render [--only ROWS]  (--only: one size, for a profiler)
//   web [--runs N]        (against a stand-in)
#include "Benches.h"

#include "app/TAVOAppDelegate.h"
#include "platform/ui/Application.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {
QString option(const QStringList &args, const QString &name, const QString &fallback = QString())
{
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : fallback;
}
} // namespace

int main(int argc, char **argv)
{
    const QString figure = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (figure == QLatin1String("startup")) {
        QCoreApplication app(argc, argv);
        const QStringList args = app.arguments();
        return runStartupBench(option(args, QStringLiteral("--client")), option(args, QStringLiteral("--bare")),
                               option(args, QStringLiteral("--runs"), QStringLiteral("11")).toInt());
    }
    if (figure == QLatin1String("tree")) {
        QCoreApplication app(argc, argv);
        return runTreeBench();
    }
    platform::Application app(argc, argv);
    // The client's delegate, not launched: screens find the shared state and form screens.
    app.setDelegate(std::make_unique<TAVOAppDelegate>());
    const QStringList args = app.arguments();
    if (figure == QLatin1String("cycle"))
        return runCycleBench(option(args, QStringLiteral("--runs"), QStringLiteral("200")).toInt());
    if (figure == QLatin1String("render"))
        return runRenderBench(option(args, QStringLiteral("--only"), QStringLiteral("0")).toInt());
    if (figure == QLatin1String("web"))
        return runWebBench(option(args, QStringLiteral("--runs"), QStringLiteral("11")).toInt());
    std::fprintf(stderr, "usage: lq-bench startup|cycle|tree|render|web [options]\n");
    return 2;
}
