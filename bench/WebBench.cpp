// Figure 6: opening a web page screen until its page has loaded, against a bare
// QWebEngineView loading the same stand-in page.
#include "BenchReport.h"
#include "Benches.h"

#include "common/BureauControl.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "platform/web/CertificateTrust.h"
#include "screens/web/TAVOTaxWebViewViewController.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// While openScreen waits for a load, loop points at its event loop. A finished load first runs the
// base handling, then marks finished and ends that wait.
class TimedWebScreen : public TAVOTaxWebViewViewController
{
public:
    QEventLoop *loop = nullptr;
    bool finished = false;

    void webViewDidFinishLoad(platform::WebView *webView) override
    {
        TAVOTaxWebViewViewController::webViewDidFinishLoad(webView);
        finished = true;
        if (loop)
            loop->quit();
    }
};

// Waits for the loop to be quit, or gives up after a while.
void runLoop(QEventLoop &loop)
{
    // After 30 s the loop ends anyway; callers then find finished or ok still false and report -1.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(30000);
    loop.exec();
}
} // namespace

int runWebBench(int runs)
{
    if (!BureauControl::available()) {
        BenchReport::line(QStringLiteral("web: no stand-in"));
        return 1;
    }
    const QString address = BureauControl::httpsOrigin().toString() + QStringLiteral("/zixun/menu.html");
    const QString caFile = BureauControl::certsDir() + QStringLiteral("/ca.pem");

    auto root = std::make_shared<platform::ViewController>();
    auto nav = std::make_shared<platform::NavigationController>(root);
    platform::Window window(QRect(0, 0, 320, 568));
    window.setRootViewController(nav);
    window.makeKeyAndVisible();

    // The span covers making the screen, pushing it and loading the page. The pop comes after ms
    // is taken, so it is not timed.
    auto openScreen = [&]() -> double {
        QElapsedTimer timer;
        timer.start();
        auto screen = std::make_shared<TimedWebScreen>();
        screen->setHeaderTitle(QStringLiteral("在线咨询"));
        nav->pushViewController(screen, false);
        QEventLoop loop;
        screen->loop = &loop;
        screen->loadRequestUrl(address);
        // A quit made before exec would not end the loop, so a load that has already finished
        // skips the wait.
        if (!screen->finished)
            runLoop(loop);
        screen->loop = nullptr;
        const double ms = screen->finished ? timer.nsecsElapsed() / 1e6 : -1;
        nav->popViewControllerAnimated(false);
        return ms;
    };

    // The same check the client's page makes for the stand-in's certificate authority.
    auto openBare = [&]() -> double {
        QElapsedTimer timer;
        timer.start();
        // The view is a child of the window and fills it below its top 64 pixels (64 + 504 = 568).
        // It is destroyed when the lambda returns, after the time has been read.
        QWebEngineView view(&window);
        view.setGeometry(0, 64, 320, 504);
        // A certificate error is accepted only when its chain verifies against ca.pem for the
        // page's host; any other error is rejected.
        QObject::connect(view.page(), &QWebEnginePage::certificateError, &view,
                         [&caFile](const QWebEngineCertificateError &error) {
                             QWebEngineCertificateError answer = error;
                             if (platform::chainVerifiesAgainstCaFile(error.certificateChain(), error.url().host(), caFile))
                                 answer.acceptCertificate();
                             else
                                 answer.rejectCertificate();
                         });
        view.show();
        QEventLoop loop;
        bool ok = false;
        // ok takes the load's success flag. A timeout leaves it false, so this side returns -1.
        QObject::connect(&view, &QWebEngineView::loadFinished, &loop, [&](bool success) {
            ok = success;
            loop.quit();
        });
        view.load(QUrl(address));
        runLoop(loop);
        return ok ? timer.nsecsElapsed() / 1e6 : -1;
    };

    // The engine's processes start on the first page of either.
    if (openBare() < 0 || openScreen() < 0) {
        BenchReport::line(QStringLiteral("web: a page did not load"));
        return 1;
    }
    BenchReport::Pairs pairs;
    // The client's screen and the bare view alternate, so a slow spell of the machine falls on
    // both halves of the pairs it hits.
    for (int i = 0; i < runs; ++i) {
        const double c = openScreen();
        const double b = openBare();
        if (c < 0 || b < 0) {
            BenchReport::line(QStringLiteral("web: a page did not load"));
            return 1;
        }
        pairs.add(c, b);
    }
    // The goal is met when the median of the pairs' ratios is at most 1.3.
    BenchReport::figure(QStringLiteral("web page screen to page loaded (median of %1 pairs)").arg(runs), pairs,
                        QStringLiteral("ms"), 1.3);
    return 0;
}
