#include "common/LogCapture.h"
#include "common/PlatformTestMain.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/UrlOpener.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "screens/web/TAVOTaxWebViewViewController.h"
#include "screens/web/WebPageOpener.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct RecordingDelegate : platform::WebViewDelegate {
    QStringList events;
    void webViewDidStartLoad(platform::WebView *) override { events << QStringLiteral("start"); }
    void webViewDidFinishLoad(platform::WebView *) override { events << QStringLiteral("finish"); }
    void didFailLoadWithError(platform::WebView *, const QString &) override { events << QStringLiteral("fail"); }
};

// Records what the web view reports and passes it on to the screen it belongs to.
struct PassingDelegate : RecordingDelegate {
    explicit PassingDelegate(platform::WebViewDelegate *next) : next(next) {}
    platform::WebViewDelegate *next;
    bool shouldStartLoadWithRequest(platform::WebView *view, const platform::UrlRequest &request,
                                    platform::WebViewNavigationType type) override
    {
        return next->shouldStartLoadWithRequest(view, request, type);
    }
    void webViewDidStartLoad(platform::WebView *view) override
    {
        RecordingDelegate::webViewDidStartLoad(view);
        next->webViewDidStartLoad(view);
    }
    void webViewDidFinishLoad(platform::WebView *view) override
    {
        RecordingDelegate::webViewDidFinishLoad(view);
        next->webViewDidFinishLoad(view);
    }
    void didFailLoadWithError(platform::WebView *view, const QString &error) override
    {
        RecordingDelegate::didFailLoadWithError(view, error);
        next->didFailLoadWithError(view, error);
    }
};

QLabel *missingNotice(const QWidget *view)
{
    return view->findChild<QLabel *>(QStringLiteral("webEngineMissing"));
}

const QString kPage = QStringLiteral("https://127.0.0.1:9/index.html");
} // namespace

// A run whose web engine module cannot be found (an installation without it): web views and
// the web page screen say so instead of crashing, and addresses for other applications
// still leave the client.
class TestWebMissing : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_emptyDir.isValid());
        // Before the first web view, which is when the module is looked for.
        qputenv("LQ_PLUGIN_DIR", QFile::encodeName(m_emptyDir.path()));
    }

    void viewShowsWhyAndEveryLoadFails()
    {
        auto log = std::make_unique<LogCapture>();
        platform::WebView view;
        QVERIFY(log->contains(QStringLiteral("web engine module not found")));
        QVERIFY(log->contains(m_emptyDir.path()));
        log.reset();
        view.resize(320, 400);
        view.show();
        QLabel *notice = missingNotice(&view);
        QVERIFY(notice);
        QVERIFY(!notice->text().isEmpty());
        QTRY_COMPARE(notice->geometry(), view.rect());

        RecordingDelegate delegate;
        view.setDelegate(&delegate);
        platform::UrlRequest request;
        request.url = QUrl(kPage);
        view.loadRequest(request);
        // Reported once the caller has returned, as an engine's failure would be.
        QVERIFY(delegate.events.isEmpty());
        QTRY_COMPARE(delegate.events, QStringList{QStringLiteral("fail")});
        QVERIFY(!view.isLoading());
        QVERIFY(view.url().isEmpty());
        QVERIFY(!view.canGoBack());
        view.goBack();
        view.stopLoading();

        bool answered = false;
        QVariant result = QStringLiteral("unset");
        view.evaluateJavaScript(QStringLiteral("6 * 7"), [&](const QVariant &value) {
            result = value;
            answered = true;
        });
        QTRY_VERIFY(answered);
        QVERIFY(!result.isValid());
        QVERIFY(platform::WebView::defaultUserAgent().isEmpty());

        // Looked for once per run.
        LogCapture again;
        platform::WebView second;
        QVERIFY(!again.contains(QStringLiteral("web engine module")));
        QVERIFY(missingNotice(&second));
    }

    void telAddressesStillGoToTheUrlOpener()
    {
        QStringList opened;
        platform::UrlOpener::setHandler([&](const QUrl &url) {
            opened << url.toString();
            return true;
        });
        platform::WebView caller;
        RecordingDelegate delegate;
        caller.setDelegate(&delegate);
        platform::UrlRequest request;
        request.url = QUrl(QStringLiteral("tel:12366"));
        caller.loadRequest(request);
        QCOMPARE(opened, QStringList{QStringLiteral("tel:12366")});
        QTest::qWait(50);
        QVERIFY(delegate.events.isEmpty());
        platform::UrlOpener::setHandler({});
    }

    void webPageScreenShowsTheNotice()
    {
        platform::Window window(QRect(0, 0, 320, 568));
        auto root = std::make_shared<platform::ViewController>();
        auto nav = std::make_shared<platform::NavigationController>(root);
        window.setRootViewController(nav);
        window.makeKeyAndVisible();

        auto screen = openWebPage(nav.get(), QStringLiteral("地税动态"), kPage);
        QCOMPARE(nav->topViewController(), screen.get());
        // The failure is reported after the load was asked for, so this sees it.
        PassingDelegate reported(screen->webView()->delegate());
        screen->webView()->setDelegate(&reported);
        QLabel *notice = missingNotice(screen->webView());
        QVERIFY(notice);
        QTRY_VERIFY(notice->isVisible());
        QTRY_VERIFY(reported.events.contains(QStringLiteral("fail")));
        QVERIFY(!screen->hud() || !screen->hud()->isShown());
        screen->webView()->setDelegate(reported.next);
        nav->popViewControllerAnimated(false);
        QCOMPARE(nav->topViewController(), root.get());
    }

private:
    QTemporaryDir m_emptyDir;
};

LQ_PLATFORM_TEST_MAIN(TestWebMissing)

#include "tst_webmissing.moc"
