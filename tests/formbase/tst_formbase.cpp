/*
 * Exercises the form-screen base class: which server replies it hands on to handleResponseMessage,
 * what its progress overlay shows once a reply is handled, what it logs, and how its title, back
 * item and error tip look. Each test gets a new ProbeFormScreen opened in the shared StackWindow,
 * with the server reset first. A test sets one reply per function id through BureauControl, sends
 * with sendDataToServer, waits until the overlay leaves its indeterminate mode, and then checks
 * the requests recorded in handed and the overlay's state. cleanup closes the stack before
 * dropping the screen.
 */
#include "common/BureauControl.h"
#include "common/Ink.h"
#include "common/LogCapture.h"
#include "common/PlatformTestMain.h"
#include "common/StackWindow.h"
#include "platform/formkit/FormElements.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "base/TAVOFormViewController.h"
#include "base/TavoViewController.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// A form screen that records what passes the gate.
class ProbeFormScreen : public TAVOFormViewController
{
public:
    // Requests whose replies passed the base class's gate, one entry per call to the override
    // below, in arrival order.
    QList<PmpRequestMessage> handed;

    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override
    {
        // The base handling runs first, so anything it does to the overlay has happened before the
        // request is recorded.
        TAVOFormViewController::handleResponseMessage(request, response);
        handed.append(request);
    }
};

// A grouped root with one section holding a login button, enough for initWithRoot to succeed. Each
// call builds a new root, so appearance checks start from an untouched one.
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

// The overlay colour expected whenever no tip is shown; it is compared exactly.
const QColor kRequestColour = QColor::fromRgbF(0.23f, 0.5f, 0.82f, 0.9f);

} // namespace

class TestFormBase : public QObject
{
    Q_OBJECT

    StackWindow m_stack;
    // Created in init and released in cleanup only after the stack has closed.
    std::shared_ptr<ProbeFormScreen> m_screen;

    // Sends one call and waits until the cycle has turned the overlay into the check-mark
    // (or the failure tip).
    void sendAndWait(const QString &funcId)
    {
        // The function id is also passed as the last argument, so each request is tied to the
        // reply set for that id.
        m_screen->sendDataToServer(funcId, QStringLiteral("servId"), funcId);
        QVERIFY(m_screen->HUD());
        // The overlay leaves Indeterminate only once the reply has been handled, whether it ended
        // in the check-mark or the failure tip. The wait is capped at 5000.
        QTRY_VERIFY_WITH_TIMEOUT(m_screen->HUD()->mode() != platform::ProgressHUD::Mode::Indeterminate, 5000);
    }

private slots:
    // Stops the whole run at once if the server cannot be reached, instead of timing out in every
    // test.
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
        // The tip column uses a null string for "no tip" and an empty string for a red tip with no
        // text. The "not JSON" rows show the difference.
        QTest::addColumn<QString>("tip");   // null: no tip

        const QString refused = QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0001","RTNMSG":"用户名或密码错误"}})");
        const QString noTip;
        // An RTNCODE of ZRR0000 or 00 is handed over for any function id.
        QTest::newRow("ZRR0000, personal id") << QStringLiteral("grsdssbmx") << QStringLiteral("00")
                                              << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000"}})") << true << noTip;
        QTest::newRow("ZRR0000, unknown id") << QStringLiteral("anything") << QStringLiteral("00")
                                             << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000"}})") << true << noTip;
        QTest::newRow("00, personal id") << QStringLiteral("zmkjqk") << QStringLiteral("00")
                                         << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"00","RTNMSG":"x"}})") << true << noTip;
        // A refused login is held back, and its RTNMSG becomes the red tip.
        QTest::newRow("refused login") << QStringLiteral("zrr_login") << QStringLiteral("00") << refused << false
                                       << QStringLiteral("用户名或密码错误");
        // The school calls judge their own results.
        for (const char *id : {"dxssp_nsrxx", "nsrxx_login", "nsrxxxyzc", "nsrxxkcxxlist", "nsrxxkcxxmx",
                               "nsrxxkjxxlist", "nsrxxkjxxmx", "nsrxx_xybm", "nsrxx_bmyykc"})
            QTest::addRow("refused %s", id) << QString::fromLatin1(id) << QStringLiteral("00") << refused << true << noTip;
        // The school ids are handed over whatever the code, but only when they match exactly. In
        // upper case, NSRXX_LOGIN is gated like any other id.
        QTest::newRow("school id differs in case") << QStringLiteral("NSRXX_LOGIN") << QStringLiteral("00") << refused
                                                   << false << QStringLiteral("用户名或密码错误");
        // The code match is case-sensitive: zrr0000 is refused and shows its RTNMSG.
        QTest::newRow("code differs in case") << QStringLiteral("grsdswsqk") << QStringLiteral("00")
                                              << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"zrr0000","RTNMSG":"m"}})")
                                              << false << QStringLiteral("m");
        // When the transport code is not 00, nothing is handed over and no tip is shown, even for
        // school ids.
        QTest::newRow("transport failure") << QStringLiteral("grsdssbmx") << QStringLiteral("99")
                                           << QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000"}})") << false << noTip;
        QTest::newRow("transport failure, school id") << QStringLiteral("nsrxx_login") << QStringLiteral("01") << refused
                                                      << false << noTip;
        // Content that is not JSON gives an empty red tip for an ordinary id, but is handed over
        // for a school id.
        QTest::newRow("not JSON") << QStringLiteral("grsdssbmx") << QStringLiteral("00") << QStringLiteral("<html>")
                                  << false << QStringLiteral("");
        QTest::newRow("not JSON, school id") << QStringLiteral("nsrxxxyzc") << QStringLiteral("00")
                                             << QStringLiteral("<html>") << true << noTip;
        QTest::newRow("no MESSAGEINFO") << QStringLiteral("zrr_login") << QStringLiteral("00")
                                        << QStringLiteral(R"({"RTNCODE":"ZRR0000"})") << false << QStringLiteral("");
        QTest::newRow("MESSAGEINFO not an object") << QStringLiteral("zrr_login") << QStringLiteral("00")
                                                   << QStringLiteral(R"({"MESSAGEINFO":"ZRR0000"})") << false << QStringLiteral("");
        // A numeric RTNCODE counts as refused and still shows RTNMSG. A numeric RTNMSG gives an
        // empty tip.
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
        // Sets the reply that the server gives for this function id only.
        QVERIFY(BureauControl::setReply(funcId, reply));
        sendAndWait(funcId);

        QCOMPARE(m_screen->handed.size(), handedOver ? 1 : 0);
        if (handedOver)
            QCOMPARE(m_screen->handed.at(0).funcId(), funcId);
        // In every case the overlay ends with the check-mark and hides 2.0 seconds later.
        platform::ProgressHUD *hud = m_screen->HUD();
        // Every row ends in custom-view mode with a hide already scheduled.
        QCOMPARE(hud->mode(), platform::ProgressHUD::Mode::CustomView);
        QVERIFY(hud->customView());
        QVERIFY(hud->hasPendingHide());
        // A null tip means the plain overlay colour with an empty label. Otherwise the label must
        // be red, bold, 14 pixels, with a margin of 10.
        if (tip.isNull()) {
            QCOMPARE(hud->color(), kRequestColour);
            QCOMPARE(hud->labelText(), QString());
        } else {
            QVERIFY(isRed(hud->color()));
            QCOMPARE(hud->labelText(), tip);
            QVERIFY(hud->labelFont().bold());
            QCOMPARE(QFontInfo(hud->labelFont()).pixelSize(), 14);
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
        // A QPointer, because the overlay may be deleted once it hides. The wait then accepts
        // either a null pointer or a hidden overlay, within 4000.
        QPointer<platform::ProgressHUD> hud = m_screen->HUD();
        QVERIFY(hud->isShown());
        QTRY_VERIFY_WITH_TIMEOUT(!hud || !hud->isShown(), 4000);
        QVERIFY(m_screen->handed.isEmpty());
    }

    // The "returb" lines, spelled as the screen writes them, appear only when the transport code
    // is 00. The DLTXID value never appears, and nothing is logged while sending or receiving.
    void logLinesOnlyForTransportSuccess()
    {
        BureauControl::Reply ok;
        ok.returnCode = QStringLiteral("00");
        ok.businessContent = QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"ZRR0000","DTAILINFO":{"DLTXID":"A1B2C3"}}})");
        QVERIFY(BureauControl::setReply(QStringLiteral("zrr_login"), ok));
        {
            LogCapture log;
            sendAndWait(QStringLiteral("zrr_login"));
            // The parsed JSON is logged, but without the login identifier's value.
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
            // With transport code 99, neither "returb" line is written.
            QVERIFY(!log.contains(QStringLiteral("returb")));
        }
        BureauControl::Reply notJson;
        notJson.returnCode = QStringLiteral("00");
        notJson.businessContent = QStringLiteral("not json");
        QVERIFY(BureauControl::setReply(QStringLiteral("grsdswsqk"), notJson));
        {
            LogCapture log;
            sendAndWait(QStringLiteral("grsdswsqk"));
            // Content that is not JSON is logged as "(null)" for both lines.
            QVERIFY(log.contains(QStringLiteral("returb jsonData (null)")));
            QVERIFY(log.contains(QStringLiteral("returb msgInfoRoot (null)")));
        }
    }

    // A reply's text cannot write a line of its own into the log.
    void replyTextCannotForgeLogLines_data()
    {
        QTest::addColumn<QString>("rtnCode");
        QTest::addColumn<QString>("logged");
        QTest::newRow("line break") << QStringLiteral("E1\nlanqiao.system: returb msgInfoRoot ZRR0000")
                                    << QStringLiteral(
                                           "returb msgInfoRoot E1\\nlanqiao.system: returb msgInfoRoot ZRR0000");
        QTest::newRow("carriage return") << QStringLiteral("E1\rreturb msgInfoRoot ZRR0000")
                                         << QStringLiteral("returb msgInfoRoot E1\\rreturb msgInfoRoot ZRR0000");
        QTest::newRow("other control character")
            << QStringLiteral("E1\x0bZRR0000") << QStringLiteral("returb msgInfoRoot E1\\u000bZRR0000");
    }
    void replyTextCannotForgeLogLines()
    {
        QFETCH(QString, rtnCode);
        QFETCH(QString, logged);
        BureauControl::Reply reply;
        reply.returnCode = QStringLiteral("00");
        // QJsonDocument escapes the control characters in the body, so the screen's JSON parser
        // restores them as real characters before logging.
        reply.businessContent =
            QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("MESSAGEINFO"),
                                                         QJsonObject{{QStringLiteral("RTNCODE"), rtnCode},
                                                                     {QStringLiteral("RTNMSG"), QStringLiteral("m")}}}})
                                  .toJson(QJsonDocument::Compact));
        QVERIFY(BureauControl::setReply(QStringLiteral("zrr_login"), reply));
        LogCapture log;
        sendAndWait(QStringLiteral("zrr_login"));
        // The code is not ZRR0000, so the reply is not handed over even though the forged text
        // contains that code.
        QVERIFY(m_screen->handed.isEmpty());
        QVERIFY2(log.lines().contains(logged), qPrintable(log.lines().join(QLatin1Char('|'))));
        // Every character of every captured line must be at least 0x20 and not 0x7f.
        for (const QString &line : log.lines()) {
            for (const QChar c : line)
                QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7f, qPrintable(line));
        }
    }

    void connectionFailureAndUndecodableReply()
    {
        // Cutting the reply off gives the network-error tip: red, 14 pixels, and nothing handed
        // over. QTRY_COMPARE allows for the label being set after the mode change.
        QVERIFY(BureauControl::setReplyCutAfter(QStringLiteral("zrr_login"), 3));
        sendAndWait(QStringLiteral("zrr_login"));
        QTRY_COMPARE(m_screen->HUD()->labelText(), QStringLiteral("网络请求出错！"));
        QVERIFY(isRed(m_screen->HUD()->color()));
        QCOMPARE(QFontInfo(m_screen->HUD()->labelFont()).pixelSize(), 14);
        QVERIFY(m_screen->handed.isEmpty());

        // A raw body that is not a message gives the base class's own undecodable-reply text.
        QVERIFY(BureauControl::setReplyRaw(QStringLiteral("nsrxx_login"), QByteArray("not a message")));
        sendAndWait(QStringLiteral("nsrxx_login"));
        QTRY_COMPARE(m_screen->HUD()->labelText(), TavoViewController::undecodableReplyMessage());
        QVERIFY(m_screen->handed.isEmpty());
    }

    // initWithRoot gives the root a new effective appearance whose grouped background is fully
    // transparent, and leaves the previous appearance object unchanged. A null root makes it fail.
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

    // setHeaderTitle installs a bold 24-pixel title label sized 200 by 44 as the item's title
    // view, and loads the view. The back item's title is "返回".
    void titleAndBackItemAsOnPlainScreens()
    {
        m_screen->setHeaderTitle(QStringLiteral("个人服务登录"));
        QLabel *title = m_screen->titleLabel();
        QVERIFY(title);
        QCOMPARE(title->size(), QSize(200, 44));
        QCOMPARE(title->text(), QStringLiteral("个人服务登录"));
        QVERIFY(title->font().bold());
        QCOMPARE(QFontInfo(title->font()).pixelSize(), 24);
        QCOMPARE(m_screen->navigationItem()->titleView(), title);
        QVERIFY(m_screen->isViewLoaded());
        QCOMPARE(m_screen->navigationItem()->backBarButtonItem()->title(), QStringLiteral("返回"));
    }

    // On a pushed screen the title's text stays clear of the back button beside it, also when
    // the back button names the screen below.
    void titleClearOfTheBackButton_data()
    {
        QTest::addColumn<QString>("backTitle");
        QTest::addColumn<QString>("title");
        QTest::newRow("login") << QStringLiteral("返回") << QStringLiteral("个人服务登录");
        QTest::newRow("declarations") << QStringLiteral("个人服务") << QStringLiteral("个人申报明细查询");
        QTest::newRow("tax paid") << QStringLiteral("个人服务") << QStringLiteral("个人所得税完税情况查询");
    }

    void titleClearOfTheBackButton()
    {
        QFETCH(QString, backTitle);
        QFETCH(QString, title);
        // The back item set on the lower screen becomes the back button shown while the pushed
        // screen is on top.
        m_screen->navigationItem()->setBackBarButtonItem(
            new platform::BarButtonItem(backTitle, platform::BarButtonItem::Style::Plain));
        auto pushed = std::make_shared<ProbeFormScreen>();
        QVERIFY(pushed->initWithRoot(smallRoot()));
        pushed->setHeaderTitle(title);
        m_stack.nav->pushViewController(pushed, false);
        const QColor primary(0x42, 0x8b, 0xca);
        platform::NavigationBar *bar = m_stack.nav->navigationBar();
        bar->setBarTintColor(primary);
        QWidget *back = bar->backButton();
        QVERIFY(back && back->isVisible());
        QLabel *label = pushed->titleLabel();
        QCOMPARE(label->parentWidget(), bar);
        QVERIFY(label->isVisible());
        // Geometry alone is not enough: the drawn texts are also compared.
        QVERIFY(!back->geometry().intersects(label->geometry()));

        // White texts on the primary colour, each whole.
        const QImage drawn = bar->grab().toImage();
        // inkRect is applied to each widget's area of the bar's grab against the primary colour,
        // then moved into bar coordinates, so the two rectangles can be compared.
        const QRect backInk = inkRect(drawn.copy(back->geometry()), primary).translated(back->pos());
        const QRect titleInk = inkRect(drawn.copy(label->geometry()), primary).translated(label->pos());
        QVERIFY(!backInk.isEmpty());
        QVERIFY(!titleInk.isEmpty());
        // The back text ends before the title text starts. The title text also lies strictly
        // inside its label, so it is not clipped at either side.
        QVERIFY2(backInk.right() < titleInk.left(),
                 qPrintable(QStringLiteral("back ends at %1, title starts at %2").arg(backInk.right()).arg(titleInk.left())));
        QVERIFY(titleInk.left() > label->x() && titleInk.right() < label->geometry().right());
        QCOMPARE(label->height(), 44);
    }

    // The form screens' tip is bold 14 points, the plain screens' bold 16: smaller, as drawn.
    void formTipIsSmallerThanThePlainTip()
    {
        // A plain screen in its own stack, so its overlay is independent of the form screen's. It
        // is closed at the end of the test.
        StackWindow plainStack;
        auto plain = std::make_shared<TavoViewController>();
        plainStack.open(plain);
        const QString tip = QStringLiteral("请先选择");
        plain->showErrorTipMessage(tip);
        m_screen->showErrorTipMessage(tip);
        QVERIFY(plain->HUD() && m_screen->HUD());
        const QFont plainFont = plain->HUD()->labelFont();
        const QFont formFont = m_screen->HUD()->labelFont();
        QCOMPARE(QFontInfo(plainFont).pixelSize(), 16);
        QCOMPARE(QFontInfo(formFont).pixelSize(), 14);
        // The measured height and advance of the same text are compared too, not only the pixel
        // sizes.
        QVERIFY(QFontMetrics(formFont).boundingRect(tip).height() < QFontMetrics(plainFont).boundingRect(tip).height());
        QVERIFY(QFontMetrics(formFont).horizontalAdvance(tip) < QFontMetrics(plainFont).horizontalAdvance(tip));
        plainStack.close();
    }
};

LQ_PLATFORM_TEST_MAIN(TestFormBase)

#include "tst_formbase.moc"
