/*
 * Tests the client's launch and crash reporting. The crash tests rerun this same executable as a
 * child with LQ_CRASH_MODE set, so main() crashes instead of starting the test runner. The child
 * installs the uncaught-exception handler and crashes in the chosen way, and the parent reads the
 * report the handler writes under the child's HOME. Other tests call the report writer directly,
 * walk a TAVOAppDelegate through its launch, and open the settings screen's version alert.
 */
#include "app/NdUncaughtExceptionHandler.h"
#include "app/TAVOAppDelegate.h"
#include "common/LogCapture.h"
#include "platform/formkit/FormRowWidget.h"
#include "platform/mapkit/MapManager.h"
#include "platform/share/ShareKit.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/ViewTags.h"
#include "platform/ui/Window.h"
#include "screens/home/HomeViewController.h"
#include "screens/settings/XtszViewController.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <stdexcept>

namespace {
QString readReport(const QString &home)
{
    // The report lives at Documents/Exception.txt under HOME. A missing file gives an empty
    // string, which then fails the caller's comparisons.
    QFile f(home + QStringLiteral("/Documents/Exception.txt"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Runs this executable as a child that crashes in the given way, with HOME in dir.
QString crashChild(const QString &mode, const QString &home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The mode makes the child's main() crash. HOME and XDG_CONFIG_HOME point into the temporary
    // dir, so the report and any settings land there.
    env.insert(QStringLiteral("LQ_CRASH_MODE"), mode);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    // A child that runs past thirty seconds gives a marker text instead of a report, which fails
    // the comparisons.
    if (!child.waitForFinished(30000))
        return QStringLiteral("<child did not end>");
    // Either a crash exit or a nonzero exit code counts as a crash; only a clean exit with code 0
    // does not.
    if (child.exitStatus() != QProcess::CrashExit && child.exitCode() == 0)
        return QStringLiteral("<child did not crash>");
    return readReport(home);
}

int runCrashMode(int argc, char **argv, const QString &mode)
{
    platform::Application app(argc, argv);
    // Installed before any throw, so that the handler is in place to write the report.
    NdUncaughtExceptionHandler::setDefaultHandler();
    if (mode == QLatin1String("event")) {
        // Mode "event": the exception leaves a timer slot inside app.exec(), so the throw comes
        // from the event loop.
        QTimer::singleShot(0, &app, [] { throw std::runtime_error("thrown from a timer"); });
        return app.exec();
    }
    if (mode == QLatin1String("terminate"))
        std::terminate();
    // Any other mode, such as "main", throws from main's own scope with the mode text as the
    // reason; crashFromMainScopeWritesReport expects reason "main".
    throw std::invalid_argument(mode.toStdString());
}
} // namespace

class TestApp : public QObject
{
    Q_OBJECT
private slots:
    void reportHasExactLines()
    {
        QTemporaryDir home;
        qputenv("HOME", home.path().toUtf8());
        // HOME points into the temporary dir, so the report lands there. The expected text shows
        // the layout: a banner line, then name, reason and callStackSymbols, each a header line
        // followed by its values, with no trailing newline.
        handleUncaughtException({QStringLiteral("N"), QStringLiteral("R"), {QStringLiteral("S1"), QStringLiteral("S2")}});
        QCOMPARE(readReport(home.path()),
                 QStringLiteral("=============异常崩溃报告=============\nname:\nN\nreason:\nR\ncallStackSymbols:\nS1\nS2"));
        // A second crash leaves only its own report.
        handleUncaughtException({QStringLiteral("Second"), QStringLiteral("again"), {QStringLiteral("T1")}});
        QCOMPARE(readReport(home.path()),
                 QStringLiteral("=============异常崩溃报告=============\nname:\nSecond\nreason:\nagain\ncallStackSymbols:\nT1"));
    }

    void crashFromEventHandlerWritesReport()
    {
        QTemporaryDir home;
        const QString report = crashChild(QStringLiteral("event"), home.path());
        const QStringList lines = report.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() > 6, qPrintable(report));
        QCOMPARE(lines.at(0), QStringLiteral("=============异常崩溃报告============="));
        QCOMPARE(lines.at(2), QStringLiteral("std::runtime_error"));
        QCOMPARE(lines.at(4), QStringLiteral("thrown from a timer"));
        QCOMPARE(lines.at(5), QStringLiteral("callStackSymbols:"));
        QVERIFY(!report.endsWith(QLatin1Char('\n')));
    }

    void crashFromMainScopeWritesReport()
    {
        QTemporaryDir home;
        const QString report = crashChild(QStringLiteral("main"), home.path());
        QVERIFY2(report.contains(QStringLiteral("name:\nstd::invalid_argument\nreason:\nmain\n")), qPrintable(report));
    }

    void launchSequence()
    {
        LogCapture log;
        // The platform knows the client's names only from the launch.
        QCOMPARE(QByteArray(platform::lcSystemLog().categoryName()), QByteArrayLiteral("platform.system"));
        QCOMPARE(platform::mapkit::MapManager::userAgent(), QStringLiteral("mapkit/1.0"));
        QVERIFY(platform::Bundle::displayName() != QStringLiteral("岚桥地税"));
        auto *app = platform::Application::sharedApplication();
        app->setDelegate(std::make_unique<TAVOAppDelegate>());
        auto &delegate = *static_cast<TAVOAppDelegate *>(app->delegate());
        QCOMPARE(QByteArray(platform::lcSystemLog().categoryName()), QByteArrayLiteral("lanqiao.system"));
        QCOMPARE(platform::mapkit::MapManager::userAgent(), QStringLiteral("lanqiao-mapkit/1.0"));
        QCOMPARE(platform::Bundle::displayName(), QStringLiteral("岚桥地税"));
        // ShareKit starts only in didFinishLaunchingWithOptions, not when the delegate is set.
        QVERIFY(!platform::ShareKit::isStarted());
        QVERIFY(delegate.didFinishLaunchingWithOptions(app, {}));
        QVERIFY(platform::ShareKit::isStarted());
        platform::Window *window = delegate.window();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->size(), QSize(320, 568));
        QCOMPARE(window->windowTitle(), QStringLiteral("岚桥地税"));
        QCOMPARE(platform::Window::keyWindow(), window);
        auto *nav = delegate.navigationController();
        QVERIFY(nav);
        QVERIFY(qobject_cast<HomeViewController *>(nav->topViewController()));
        QVERIFY(nav->isNavigationBarHidden());
        QVERIFY(NdUncaughtExceptionHandler::getHandler() == &handleUncaughtException);
        // No login of any kind is known right after launch.
        QVERIFY(!delegate.loginInfo());
        QVERIFY(!delegate.nsrxxLoginInfo());
        QVERIFY(!delegate.bsdt());
        // QTRY_VERIFY keeps polling, because the registration failure is logged later through the
        // event loop.
        QTRY_VERIFY(log.contains(QStringLiteral("注册失败，无法解析设备ID，具体错误：")));
        // The device token is logged as hex: the bytes 0a 0b appear as "0a0b".
        delegate.didRegisterForRemoteNotificationsWithDeviceToken(nullptr, QByteArray::fromHex("0a0b"));
        QVERIFY(log.contains(QStringLiteral("Receive DeviceToken: 0a0b")));
        app->setDelegate(nullptr);
    }

    // Settings, then "版本信息", on the launched client: the alert names the client, not its executable.
    void versionInformationNamesTheClient()
    {
        auto *app = platform::Application::sharedApplication();
        app->setDelegate(std::make_unique<TAVOAppDelegate>());
        auto &delegate = *static_cast<TAVOAppDelegate *>(app->delegate());
        QVERIFY(delegate.didFinishLaunchingWithOptions(app, {}));
        auto *nav = delegate.navigationController();
        // Tag 504 marks the home screen's settings picture; clicking its centre pushes the
        // settings screen.
        QWidget *settingsPicture = platform::viewWithTag(nav->topViewController()->view(), 504);
        QVERIFY(settingsPicture);
        QTest::mouseClick(settingsPicture, Qt::LeftButton, {}, settingsPicture->rect().center());
        auto *settings = qobject_cast<XtszViewController *>(nav->topViewController());
        QVERIFY(settings);
        platform::FormRowWidget *row = nullptr;
        // The row is found by its title in the first section. Without such an element, row stays
        // null and the check below fails.
        for (const auto &e : settings->root()->sections().first()->elements()) {
            if (e->title() == QStringLiteral("版本信息"))
                row = settings->rowForElement(e.get());
        }
        QVERIFY(row && row->button());
        QTest::mouseClick(row->button(), Qt::LeftButton);
        const auto alerts = platform::AlertView::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.first()->title(), QStringLiteral("版本信息"));
        // The message joins the display name, the version label and the build's LQ_APP_VERSION.
        QCOMPARE(alerts.first()->message(), QStringLiteral("岚桥地税 版本号:") + QStringLiteral(LQ_APP_VERSION));
        // Dismisses the alert before the delegate is cleared.
        alerts.first()->tapButton(0);
        app->setDelegate(nullptr);
    }
};

int main(int argc, char **argv)
{
    // A child started by crashChild carries LQ_CRASH_MODE and crashes here instead of running the
    // tests.
    const QString mode = qEnvironmentVariable("LQ_CRASH_MODE");
    if (!mode.isEmpty())
        return runCrashMode(argc, argv, mode);
    platform::Application app(argc, argv);
    TestApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app.moc"
