// Figure 2: one business call from sendDataToServer to the hand-over in handleResponseMessage,
// against a plain QNetworkAccessManager POST of the same bytes to the same endpoint.
#include "BenchReport.h"
#include "Benches.h"

#include "common/BureauControl.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "service/Constants.h"
#include "base/TavoViewController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {
class TimedScreen : public TavoViewController
{
public:
    QEventLoop *loop = nullptr;
    qint64 handedAtNs = 0;
    QElapsedTimer clock;

    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override
    {
        handedAtNs = clock.nsecsElapsed();
        TavoViewController::handleResponseMessage(request, response);
        if (loop)
            loop->quit();
    }
};

// Runs the loop until the condition holds; not part of any timed span.
bool settle(const std::function<bool()> &done, int timeoutMs = 10000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Outside the timed spans: what a call leaves behind (the repaint of a tip that went, deferred
// deletes) is done before the next call starts, so that neither side pays for the other.
void finishLeftovers()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

const QString kFuncId = QStringLiteral("bureau_ping");
const QString kParams = QStringLiteral("servId;xm");
const QString kValues = QStringLiteral("bureau_ping;张三");
} // namespace

int runCycleBench(int runs)
{
    if (!BureauControl::available() || !BureauControl::reset()) {
        BenchReport::line(QStringLiteral("cycle: no stand-in"));
        return 1;
    }
    auto screen = std::make_shared<TimedScreen>();
    auto nav = std::make_shared<platform::NavigationController>(screen);
    platform::Window window(QRect(0, 0, 320, 568));
    window.setRootViewController(nav);
    window.makeKeyAndVisible();
    screen->clock.start();

    auto clientCall = [&]() -> double {
        QEventLoop loop;
        screen->loop = &loop;
        screen->handedAtNs = 0;
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
        guard.start(15000);
        const qint64 start = screen->clock.nsecsElapsed();
        screen->sendDataToServer(kFuncId, kParams, kValues);
        loop.exec();
        screen->loop = nullptr;
        const double ms = screen->handedAtNs ? (screen->handedAtNs - start) / 1e6 : -1;
        // Outside the timed span: the finished call's tip would stay up for seconds; it goes
        // now, so that each call starts on a bare screen as a user's next tap would.
        if (screen->HUD() && screen->HUD()->isShown())
            screen->HUD()->hide(false);
        settle([&] { return !screen->HUD() || !screen->HUD()->isShown(); });
        finishLeftovers();
        return ms;
    };

    // The exact bytes the client sends, for the plain POST.
    if (clientCall() < 0) {
        BenchReport::line(QStringLiteral("cycle: the client's call did not finish"));
        return 1;
    }
    const QList<BureauControl::ServiceRequest> sent = BureauControl::requests(kFuncId);
    if (sent.isEmpty()) {
        BenchReport::line(QStringLiteral("cycle: the stand-in saw no request"));
        return 1;
    }
    const QByteArray body = sent.constLast().body;

    QNetworkAccessManager plain;
    auto plainCall = [&]() -> double {
        QNetworkRequest request{QUrl(kServiceUrl)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QEventLoop loop;
        QElapsedTimer timer;
        timer.start();
        QNetworkReply *reply = plain.post(request, body);
        double ms = -1;
        QObject::connect(reply, &QNetworkReply::finished, &loop, [&] {
            const QByteArray answer = reply->readAll();
            if (reply->error() == QNetworkReply::NoError && !answer.isEmpty())
                ms = timer.nsecsElapsed() / 1e6;
            loop.quit();
        });
        loop.exec();
        reply->deleteLater();
        finishLeftovers();
        return ms;
    };
    plainCall();   // opens its connection, as the client's first call did

    BenchReport::Pairs pairs;
    for (int i = 0; i < runs; ++i) {
        const double c = clientCall();
        const double b = plainCall();
        if (c < 0 || b < 0) {
            BenchReport::line(QStringLiteral("cycle: a call failed"));
            return 1;
        }
        pairs.add(c, b);
    }
    BenchReport::figure(QStringLiteral("request cycle (median of %1 pairs)").arg(runs), pairs, QStringLiteral("ms"),
                        1.2);
    return 0;
}
