#include "common/BureauControl.h"
#include "common/LogCapture.h"
#include "common/StackWindow.h"
#include "platform/formkit/FormElements.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "base/TAVOFormViewController.h"
#include "base/TavoViewController.h"

#include <QtTest>

namespace {

// A form screen that records what passes the gate.
class ProbeFormScreen : public TAVOFormViewController
{
public:
    QList<PmpRequestMessage> handed;

    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override
    {
        TAVOFormViewController::handleResponseMessage(request, response);
        handed.append(request);
    }
};

platform::FormRootPtr smallRoot()
{
    auto root = std::make_shared<platform::FormRoot>();
    root->setTitle(QStringLiteral("个人服务登录"));
    root->setGrouped(true);
    auto section = std::make_shared<platform::FormSection>();
    section->addElement(std::make_shared<platform::FormButtonElement>(QStringLiteral("登录")));
    root->addSection(section);
    return root;
}

const QColor kRequestColour = QColor::fromRgbF(0.23f, 0.5f, 0.82f, 0.9f);

} // namespace

class TestFormBase : public QObject
{
    Q_OBJECT

    StackWindow m_stack;
    std::shared_ptr<ProbeFormScreen> m_screen;

    // Sends one call and waits until the cycle has turned the overlay into the check-mark
    // (or the failure tip).
    void sendAndWait(const QString &funcId)
    {
        m_screen->sendDataToServer(funcId, QStringLiteral("servId"), funcId);
        QVERIFY(m_screen->HUD());
        QTRY_VERIFY_WITH_TIMEOUT(m_screen->HUD()->mode() != platform::ProgressHUD::Mode::Indeterminate, 5000);
    }

private slots:
    void initTestCase() { QVERIFY(BureauControl::available()); }

    void init()
    {
        QVERIFY(BureauControl::reset());
        m_screen = std::make_shared<ProbeFormScreen>();
        QVERIFY(m_screen->initWithRoot(smallRoot()));
        m_stack.open(m_screen);
    }

    void cleanup()
    {
        m_stack.close();
        m_screen.reset();
    }

    void gate_data()
    {
        QTest::addColumn<QString>("funcId");
        QTest::addColumn<QString>("returnCode");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<QString>("tip");   // null: no tip

        const QString refused = QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0001","RTNMSG":"用户名或密码错误"}})");
        const QString noTip;
        QTest::newRow("ZRR0000, personal id") << QStringLiteral("grsdssbmx") << QStringLiteral("00")
                                              << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000"}})") << true << noTip;
        QTest::newRow("ZRR0000, unknown id") << QStringLiteral("anything") << QStringLiteral("00")
                                             << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000"}})") << true << noTip;
        QTest::newRow("00, personal id") << QStringLiteral("zmkjqk") << QStringLiteral("00")
                                         << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"00","RTNMSG":"x"}})") << true << noTip;
        QTest::newRow("refused login") << QStringLiteral("zrr_login") << QStringLiteral("00") << refused << false
                                       << QStringLiteral("用户名或密码错误");
        // The school calls judge their own results.
        for (const char *id : {"dxssp_nsrxx", "nsrxx_login", "nsrxxxyzc", "nsrxxkcxxlist", "nsrxxkcxxmx",
                               "nsrxxkjxxlist", "nsrxxkjxxmx", "nsrxx_xybm", "nsrxx_bmyykc"})
            QTest::addRow("refused %s", id) << QString::fromLatin1(id) << QStringLiteral("00") << refused << true << noTip;
        QTest::newRow("school id differs in case") << QStringLiteral("NSRXX_LOGIN") << QStringLiteral("00") << refused
                                                   << false << QStringLiteral("用户名或密码错误");
        QTest::newRow("code differs in case") << QStringLiteral("grsdswsqk") << QStringLiteral("00")
                                              << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"zrr0000","RTNMSG":"m"}})")
                                              << false << QStringLiteral("m");
        QTest::newRow("transport failure") << QStringLiteral("grsdssbmx") << QStringLiteral("99")
                                           << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000"}})") << false << noTip;
        QTest::newRow("transport failure, school id") << QStringLiteral("nsrxx_login") << QStringLiteral("01") << refused
                                                      << false << noTip;
        QTest::newRow("not JSON") << QStringLiteral("grsdssbmx") << QStringLiteral("00") << QStringLiteral("<html>")
                                  << false << QStringLiteral("");
        QTest::newRow("not JSON, school id") << QStringLiteral("nsrxxxyzc") << QStringLiteral("00")
                                             << QStringLiteral("<html>") << true << noTip;
        QTest::newRow("no MESSAGEINFO") << QStringLiteral("zrr_login") << QStringLiteral("00")
                                        << QStringLiteral(R"({"RTNCODE":"ZRR0000"})") << false << QStringLiteral("");
        QTest::newRow("MESSAGEINFO not an object") << QStringLiteral("zrr_login") << QStringLiteral("00")
                                                   << QStringLiteral(R"({"MESSAGEINFO":"ZRR0000"})") << false << QStringLiteral("");
        QTest::newRow("RTNCODE not a text") << QStringLiteral("zrr_login") << QStringLiteral("00")
                                            << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":0,"RTNMSG":"m"}})") << false
                                            << QStringLiteral("m");
        QTest::newRow("RTNMSG not a text") << QStringLiteral("zrr_login") << QStringLiteral("00")
                                           << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"E1","RTNMSG":5}})") << false
                                           << QStringLiteral("");
        QTest::newRow("top level a list") << QStringLiteral("zrr_login") << QStringLiteral("00")
                                          << QStringLiteral(R"([{"MESSAGEINFO":{"RTNCODE":"ZRR0000"}}])") << false
                                          << QStringLiteral("");
    }

    void gate()
    {
        QFETCH(QString, funcId);
        QFETCH(QString, returnCode);
        QFETCH(QString, content);
        QFETCH(bool, handedOver);
        QFETCH(QString, tip);

        BureauControl::Reply reply;
        reply.returnCode = returnCode;
        reply.businessContent = content;
        QVERIFY(BureauControl::setReply(funcId, reply));
        sendAndWait(funcId);

        QCOMPARE(m_screen->handed.size(), handedOver ? 1 : 0);
        if (handedOver)
            QCOMPARE(m_screen->handed.at(0).funcId(), funcId);
        // In every case the overlay ends with the check-mark and hides 2.0 seconds later.
        platform::ProgressHUD *hud = m_screen->HUD();
        QCOMPARE(hud->mode(), platform::ProgressHUD::Mode::CustomView);
        QVERIFY(hud->customView());
        QVERIFY(hud->hasPendingHide());
        if (tip.isNull()) {
            QCOMPARE(hud->color(), kRequestColour);
            QCOMPARE(hud->labelText(), QString());
        } else {
            QVERIFY(isRed(hud->color()));
            QCOMPARE(hud->labelText(), tip);
            QVERIFY(hud->labelFont().bold());
            QCOMPARE(hud->labelFont().pointSize(), 14);
            QCOMPARE(hud->margin(), 10.0);
        }
    }

    void tipWithCheckmarkGoesAfterTwoSeconds()
    {
        QVERIFY(BureauControl::setReply(QStringLiteral("zrr_login"), [] {
            BureauControl::Reply reply;
            reply.returnCode = QStringLiteral("00");
            reply.businessContent = QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0001","RTNMSG":"密码错误"}})");
            return reply;
        }()));
        sendAndWait(QStringLiteral("zrr_login"));
        QPointer<platform::ProgressHUD> hud = m_screen->HUD();
        QVERIFY(hud->isShown());
        QTRY_VERIFY_WITH_TIMEOUT(!hud || !hud->isShown(), 4000);
        QVERIFY(m_screen->handed.isEmpty());
    }

    void logLinesOnlyForTransportSuccess()
    {
        BureauControl::Reply ok;
        ok.returnCode = QStringLiteral("00");
        ok.businessContent = QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000","DTAILINFO":{"DLTXID":"A1B2C3"}}})");
        QVERIFY(BureauControl::setReply(QStringLiteral("zrr_login"), ok));
        {
            LogCapture log;
            sendAndWait(QStringLiteral("zrr_login"));
            QVERIFY(log.contains(QStringLiteral("returb jsonData {")));
            QVERIFY(log.contains(QStringLiteral("returb msgInfoRoot ZRR0000")));
            // The login identifier never reaches the log in the clear.
            QVERIFY(!log.contains(QStringLiteral("A1B2C3")));
            // Nothing from sending or receiving.
            QVERIFY(!log.contains(QStringLiteral("send data to server")));
            QVERIFY(!log.contains(QStringLiteral("request json")));
            QVERIFY(!log.contains(QStringLiteral("didreceiveData")));
        }
        BureauControl::Reply failed;
        failed.returnCode = QStringLiteral("99");
        failed.businessContent = ok.businessContent;
        QVERIFY(BureauControl::setReply(QStringLiteral("grsdssbmx"), failed));
        {
            LogCapture log;
            sendAndWait(QStringLiteral("grsdssbmx"));
            QVERIFY(!log.contains(QStringLiteral("returb")));
        }
        BureauControl::Reply notJson;
        notJson.returnCode = QStringLiteral("00");
        notJson.businessContent = QStringLiteral("not json");
        QVERIFY(BureauControl::setReply(QStringLiteral("grsdswsqk"), notJson));
        {
            LogCapture log;
            sendAndWait(QStringLiteral("grsdswsqk"));
            QVERIFY(log.contains(QStringLiteral("returb jsonData (null)")));
            QVERIFY(log.contains(QStringLiteral("returb msgInfoRoot (null)")));
        }
    }

    void connectionFailureAndUndecodableReply()
    {
        QVERIFY(BureauControl::setReplyCutAfter(QStringLiteral("zrr_login"), 3));
        sendAndWait(QStringLiteral("zrr_login"));
        QTRY_COMPARE(m_screen->HUD()->labelText(), QStringLiteral("网络请求出错！"));
        QVERIFY(isRed(m_screen->HUD()->color()));
        QCOMPARE(m_screen->HUD()->labelFont().pointSize(), 14);
        QVERIFY(m_screen->handed.isEmpty());

        QVERIFY(BureauControl::setReplyRaw(QStringLiteral("nsrxx_login"), QByteArray("not a message")));
        sendAndWait(QStringLiteral("nsrxx_login"));
        QTRY_COMPARE(m_screen->HUD()->labelText(), TavoViewController::undecodableReplyMessage());
        QVERIFY(m_screen->handed.isEmpty());
    }

    void rootGetsItsOwnClearAppearance()
    {
        platform::FormRootPtr root = smallRoot();
        const platform::FormAppearancePtr before = root->effectiveAppearance();
        auto screen = std::make_shared<ProbeFormScreen>();
        QVERIFY(screen->initWithRoot(root));
        QVERIFY(root->effectiveAppearance() != before);
        QCOMPARE(root->effectiveAppearance()->tableGroupedBackgroundColor.alpha(), 0);
        QVERIFY(before->tableGroupedBackgroundColor.alpha() != 0);
        QCOMPARE(screen->root(), root);
        QVERIFY(!std::make_shared<ProbeFormScreen>()->initWithRoot(nullptr));
    }

    void titleAndBackItemAsOnPlainScreens()
    {
        m_screen->setHeaderTitle(QStringLiteral("个人服务登录"));
        QLabel *title = m_screen->titleLabel();
        QVERIFY(title);
        QCOMPARE(title->size(), QSize(200, 44));
        QCOMPARE(title->text(), QStringLiteral("个人服务登录"));
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pointSize(), 24);
        QCOMPARE(m_screen->navigationItem()->titleView(), title);
        QVERIFY(m_screen->isViewLoaded());
        QCOMPARE(m_screen->navigationItem()->backBarButtonItem()->title(), QStringLiteral("返回"));
    }
};

int main(int argc, char **argv)
{
    platform::Application app(argc, argv);
    TestFormBase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_formbase.moc"
