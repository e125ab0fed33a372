// The client started with no server listening (CMake points it at closed ports): the window
// is shown with empty lists, the failed configuration is logged, and a query ends in a tip.
#include "InvoiceDriver.h"
#include "common/LogCapture.h"

#include "app/TAVOAppDelegate.h"
#include "common/PlatformTestMain.h"
#include "model/Json2PojoUtil.h"
#include "model/JsonConfigObject.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/home/HomeViewController.h"

#include <QtTest>

class TestNoServer : public QObject
{
    Q_OBJECT
private slots:
    void startsWithEmptyLists()
    {
        // The capture is opened before launch so the lines written while the app starts up,
        // including the failed configuration move, are held for the check below.
        LogCapture log;
        auto *app = platform::Application::sharedApplication();
        app->setDelegate(std::make_unique<TAVOAppDelegate>());
        auto &delegate = *static_cast<TAVOAppDelegate *>(app->delegate());
        // Launch with no options must still report success even though no configuration can be
        // fetched.
        QVERIFY(delegate.didFinishLaunchingWithOptions(app, {}));
        platform::Window *window = delegate.window();
        QVERIFY(window && window->isVisible());
        QVERIFY(qobject_cast<HomeViewController *>(delegate.navigationController()->topViewController()));
        QVERIFY(log.contains(QStringLiteral("connUrlForIosInfoData move failed:")));

        const JsonConfigObject &config = gJsonConfig();
        QVERIFY(config.noticeArray && config.noticeArray->isEmpty());
        QVERIFY(config.smArray && config.smArray->isEmpty());
        QVERIFY(config.sfjnArray && config.sfjnArray->isEmpty());
        QVERIFY(config.taxLoc.isNull());
        // Building the tax office tree from a null location text must leave the header list empty
        // rather than fail.
        Json2PojoUtil::taxlocationJson2Dic();
        QVERIFY(Json2PojoUtil::taxLocHeaderTitleMutableArray()->isEmpty());
        // Clears the delegate installed at the start so the next slot begins without this launch's
        // delegate.
        app->setDelegate(nullptr);
    }

    void queryEndsInTheNetworkTip()
    {
        InvoiceDriver invoice;
        invoice.query();
        // QTRY_COMPARE_WITH_TIMEOUT polls the tip for up to 15000 ms, since the failed request has
        // to run its course against the closed port before the network error tip is set.
        QTRY_COMPARE_WITH_TIMEOUT(invoice.tip(), QStringLiteral("网络请求出错！"), 15000);
        QCOMPARE(invoice.lines(), QStringList());
        // After the failed query the driver shows no lines and stays in its query state.
        QVERIFY(invoice.inQueryState());
    }
};

LQ_PLATFORM_TEST_MAIN(TestNoServer)

#include "tst_noserver.moc"
