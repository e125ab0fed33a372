// lanqiao-tour FOLDER: starts the client against the local bureau stand-in (addresses from
// the environment, as scripts/tour sets them), walks through every service a user can reach
// and saves one picture per step into FOLDER. Steps that cannot be taken are listed and
// skipped; the exit status is non-zero only when the client cannot be started.
#include "Tour.h"
#include "TourSteps.h"

#include "app/TAVOAppDelegate.h"
#include "platform/ui/Application.h"

#include <cstdio>

int main(int argc, char **argv)
{
    platform::Application app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: lanqiao-tour FOLDER\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 2;
    app.setDelegate(std::make_unique<TAVOAppDelegate>());
    auto *delegate = static_cast<TAVOAppDelegate *>(app.delegate());
    if (!delegate->didFinishLaunchingWithOptions(&app, {}) || !delegate->navigationController()) {
        std::fprintf(stderr, "lanqiao-tour: the client did not start\n");
        return 1;
    }
    Tour tour(delegate, folder);
    runTourSteps(tour);
    std::printf("%d pictures, %lld steps skipped\n", tour.shots(), static_cast<long long>(tour.skipped().size()));
    return 0;
}
