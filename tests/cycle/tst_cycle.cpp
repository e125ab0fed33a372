/*
 * Runs whole request cycles through a screen shown in a window stack. sendDataToServer raises a
 * progress overlay at once, and the control server answers as scripted per funcId. A decodable
 * reply goes to handleResponseMessage, after which the overlay changes to a custom view and goes.
 * ProbeScreen records each reply reaching that hook, times it and may raise a tip there. init
 * opens a fresh probe screen on a reset server for every test, and cleanup closes it. Later tests
 * check the header title, required-input alerts, the per-field edit limit and the return key
 * through the screen's text-field delegate.
 */
#include "common/BureauControl.h"
#include "common/Ink.h"
#include "common/LogCapture.h"
#include "common/PlatformTestMain.h"
#include "common/StackWindow.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"
#include "service/Constants.h"
#include "base/TavoViewController.h"

#include <QClipboard>
#include <QLabel>
#include <QtTest>

namespace {
// Counts hook calls across every ProbeScreen, so a screen the test no longer holds can still be
// seen to get its reply; init zeroes it.
int g_handOvers = 0;

// A plain screen that records what reaches its hook and may raise a tip there.
class ProbeScreen : public TavoViewController
{
public:
    // Keeps the request and reply handed over together, in arrival order in handed.
    struct HandOver {
        PmpRequestMessage request;
        PmpResponsesMessage response;
    };
    QList<HandOver> handed;
    // A null tipInHook means no tip; any other text, even empty text, is shown from the hook.
    QString tipInHook;
    QElapsedTimer sinceHandOver;

    // The base hook runs first, so a tip raised here follows whatever the base class does with the
    // reply. The timer starts at the hand-over for the timing test.
    void handleResponseMessage(const PmpRequestMessage &request, const PmpResponsesMessage &response) override
    {
        TavoViewController::handleResponseMessage(request, response);
        handed.append({request, response});
        sinceHandOver.start();
        ++g_handOvers;
        if (!tipInHook.isNull())
            showErrorTipMessage(tipInHook);
    }
};

// times = 1 scripts only the next call for the funcId; the return code and status are left at
// Reply's defaults.
BureauControl::Reply reply(const QString &msg, const QString &content)
{
    BureauControl::Reply r;
    r.times = 1;
    r.returnMsg = msg;
    r.businessContent = content;
    return r;
}

QByteArray encodedReply(const QString &code, const QString &msg, const QString &content)
{
    return PmpResponsesMessage::builder().setReturnCode(code).setReturnMsg(msg).setBusinessContent(content)
        .buildPartial().data();
}
} // namespace

class TestCycle : public QObject
{
    Q_OBJECT

    StackWindow m_stack;
    std::shared_ptr<ProbeScreen> m_screen;

    // Waits at most five seconds for the overlay to be gone or never made, which the tests take as
    // the end of the cycle.
    void waitForIdle()
    {
        // The request overlay has gone once the cycle is over.
        QTRY_VERIFY_WITH_TIMEOUT(!m_screen->HUD() || !m_screen->HUD()->isShown(), 5000);
    }

private slots:
    void initTestCase() { QVERIFY(BureauControl::available()); }

    // A fresh screen per test keeps handed, tipInHook and any input registrations from leaking
    // between tests.
    void init()
    {
        QVERIFY(BureauControl::reset());
        g_handOvers = 0;
        m_screen = std::make_shared<ProbeScreen>();
        m_stack.open(m_screen);
    }

    void cleanup()
    {
        m_stack.close();
        m_screen.reset();
    }

    void twoRequestsEachHandedOverAlone()
    {
        // The first reply is the longer one, so leftovers of it would show in the second.
        QVERIFY(BureauControl::setReply(QStringLiteral("bureau_ping"),
                                        reply(QStringLiteral("first"), QStringLiteral(R"({"MESSAGEINFO":{"RTNCODE":"00","RTNMSG":"long first reply"}})"))));
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QStringLiteral("servId"), QStringLiteral("bureau_ping"));
        QTRY_COMPARE(m_screen->handed.size(), 1);
        QCOMPARE(m_screen->handed.at(0).request.funcId(), QStringLiteral("bureau_ping"));
        QCOMPARE(m_screen->handed.at(0).response.returnMsg(), QStringLiteral("first"));

        QVERIFY(BureauControl::setReply(QStringLiteral("second_call"), reply(QStringLiteral("second"), QStringLiteral("{}"))));
        // The second call goes to another funcId with its own params and values, so each part of
        // the handed request can be told apart from the first one.
        m_screen->sendDataToServer(QStringLiteral("second_call"), QStringLiteral("a;b"), QStringLiteral("1;2"));
        QTRY_COMPARE(m_screen->handed.size(), 2);
        const ProbeScreen::HandOver &second = m_screen->handed.at(1);
        QCOMPARE(second.request.funcId(), QStringLiteral("second_call"));
        QCOMPARE(second.request.params(), QStringLiteral("a;b"));
        QCOMPARE(second.request.values(), QStringLiteral("1;2"));
        QCOMPARE(second.response.returnMsg(), QStringLiteral("second"));
        QCOMPARE(second.response.businessContent(), QStringLiteral("{}"));

        // A reply lacking a field must not be completed from an earlier one's bytes.
        const QByteArray partial = QByteArray::fromHex("0A023030") + QByteArray::fromHex("1A027B7D");
        // These bytes carry field 1 and field 3 but no field 2, so decoding fails. The screen
        // shows the undecodable-reply tip, and the hook count stays at 2.
        QVERIFY(BureauControl::setReplyRaw(QStringLiteral("bureau_ping"), partial, 1));
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        QTRY_COMPARE(m_screen->HUD()->labelText(), TavoViewController::undecodableReplyMessage());
        QCOMPARE(m_screen->handed.size(), 2);
    }

    void sendingAsTheSystemDoes()
    {
        LogCapture log;
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QStringLiteral("servId;grzjhm;GRPASSWORD"),
                                   QStringLiteral("bureau_ping;110;0cc175b9c0f1b6a831c399e269772661"));
        // The overlay is up as soon as the call returns: spinner, colour, dimmed.
        platform::ProgressHUD *hud = m_screen->HUD();
        QVERIFY(hud);
        QVERIFY(hud->isShown());
        QCOMPARE(hud->mode(), platform::ProgressHUD::Mode::Indeterminate);
        QCOMPARE(hud->color(), QColor::fromRgbF(0.23f, 0.5f, 0.82f, 0.9f));
        QVERIFY(hud->dimBackground());
        // The overlay registered on the screen's view is the same one HUD() answers.
        QCOMPARE(platform::ProgressHUD::HUDForView(m_screen->view()), hud);
        QTRY_COMPARE(m_screen->handed.size(), 1);

        const QList<BureauControl::ServiceRequest> received = BureauControl::requests();
        QCOMPARE(received.size(), 1);
        // The server received exactly the bytes of the request handed to the hook.
        QCOMPARE(received.at(0).body, m_screen->handed.at(0).request.data());
        QCOMPARE(received.at(0).values, QStringLiteral("bureau_ping;110;0cc175b9c0f1b6a831c399e269772661"));

        const QStringList lines = log.lines();
        // The log names the service URL and the receipt of data, and holds a single request line.
        QVERIFY(lines.contains(QStringLiteral("send data to server for get request data, url:") + kServiceUrl));
        QVERIFY(lines.contains(QStringLiteral("tavoViewController didreceiveData")));
        const QStringList requestLines = lines.filter(QStringLiteral("request json "));
        QCOMPARE(requestLines.size(), 1);
        // The typed id shows its first characters only, the digest nothing.
        QVERIFY(requestLines.at(0).contains(QStringLiteral("bureau_ping;110**********;***")));
        // No logged line may contain even the first eight characters of the digest sent for
        // GRPASSWORD.
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QStringLiteral("0cc175b9")), qPrintable(line));

        // After the hand-over: the check-mark, then gone.
        QCOMPARE(hud->mode(), platform::ProgressHUD::Mode::CustomView);
        QVERIFY(hud->customView());
        waitForIdle();
    }

    void brokenConnectionThenWholeReply()
    {
        // The first reply is cut after 7 bytes. Within 15 seconds the overlay turns into red text
        // with the network-error message, and the hook is never reached.
        QVERIFY(BureauControl::setReplyCutAfter(QStringLiteral("bureau_ping"), 7, 1));
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(m_screen->HUD()->labelText(), QStringLiteral("网络请求出错！"), 15000);
        platform::ProgressHUD *hud = m_screen->HUD();
        QCOMPARE(hud->mode(), platform::ProgressHUD::Mode::Text);
        QVERIFY(isRed(hud->color()));
        QVERIFY(m_screen->handed.isEmpty());

        // With times = 1 used up, the same funcId now gets the server's normal reply.
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        QTRY_COMPARE(m_screen->handed.size(), 1);
        QCOMPARE(m_screen->handed.at(0).response.returnCode(), QStringLiteral("00"));
        QVERIFY(m_screen->handed.at(0).response.businessContent().contains(QStringLiteral("PONG")));
    }

    void transportFailureCodeStillReachesTheHook()
    {
        // A return code other than 00 is still a decoded reply: the screen hands it over, and the
        // overlay goes on to the custom view as it does for success.
        QVERIFY(BureauControl::setReplyReturnCode(QStringLiteral("bureau_ping"), QStringLiteral("01"),
                                                  QStringLiteral("失败"), 1));
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        QTRY_COMPARE(m_screen->handed.size(), 1);
        QCOMPARE(m_screen->handed.at(0).response.returnCode(), QStringLiteral("01"));
        QCOMPARE(m_screen->HUD()->mode(), platform::ProgressHUD::Mode::CustomView);
    }

    void tipRaisedInTheHookEndsWithTheCheckmark()
    {
        m_screen->tipInHook = QStringLiteral("校验失败");
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        QTRY_COMPARE(m_screen->handed.size(), 1);
        QPointer<platform::ProgressHUD> hud = m_screen->HUD();
        QVERIFY(hud && hud->isShown());
        // A tip raised inside the hook keeps the custom view but takes the red colour and the
        // tip's text.
        QVERIFY(isRed(hud->color()));
        QCOMPARE(hud->labelText(), QStringLiteral("校验失败"));
        QCOMPARE(hud->mode(), platform::ProgressHUD::Mode::CustomView);
        QVERIFY(hud->customView());
        // Gone after 2.0 seconds, well before the tip's own 3.0.
        QTest::qWait(int(qMax<qint64>(0, 2500 - m_screen->sinceHandOver.elapsed())));
        QVERIFY(!hud || !hud->isShown());
        // Once hidden, the overlay also leaves the view, so the view has none.
        QTRY_COMPARE(platform::ProgressHUD::HUDForView(m_screen->view()), nullptr);
    }

    void tipWithoutARequest()
    {
        m_screen->showErrorTipMessage(QStringLiteral("请先选择"));
        QPointer<platform::ProgressHUD> hud = m_screen->HUD();
        QVERIFY(hud && hud->isShown());
        QCOMPARE(hud->mode(), platform::ProgressHUD::Mode::Text);
        QVERIFY(isRed(hud->color()));
        QCOMPARE(hud->labelText(), QStringLiteral("请先选择"));
        QCOMPARE(hud->margin(), 10.0);
        QVERIFY(!hud->dimBackground());
        QVERIFY(hud->removeFromSuperViewOnHide());
        // The tip is still shown at 2.3 seconds and must be gone within another 2.5, which puts
        // its end between 2.3 and 4.8 seconds after it appeared.
        QTest::qWait(2300);
        QVERIFY(hud && hud->isShown());
        QTRY_VERIFY_WITH_TIMEOUT(!hud || !hud->isShown(), 2500);

        // After it has gone a new tip gets a new overlay.
        m_screen->showErrorTipMessage(QStringLiteral("再次"));
        QVERIFY(m_screen->HUD() && m_screen->HUD()->isShown());
        QCOMPARE(m_screen->HUD()->labelText(), QStringLiteral("再次"));
    }

    void repliesThatDoNotDecodeEndInATip_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Garbage bytes, an empty body, an HTML error page and a reply missing field 2 all fail to
        // decode, whatever the status.
        QTest::newRow("garbage") << 200 << QByteArray("\xff\xfe not a message", 16);
        QTest::newRow("empty body") << 200 << QByteArray();
        QTest::newRow("error page") << 500 << QByteArray("<html>Internal Server Error</html>");
        QTest::newRow("lacks returnMsg") << 200 << QByteArray::fromHex("0A0230301A027B7D");
    }

    void repliesThatDoNotDecodeEndInATip()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QVERIFY(BureauControl::setReplyStatus(QStringLiteral("bureau_ping"), status, body, 1));
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        // Each ends in the red undecodable-reply tip without reaching the hook, and the tip must
        // go within 4.5 seconds.
        QTRY_COMPARE(m_screen->HUD()->labelText(), TavoViewController::undecodableReplyMessage());
        QPointer<platform::ProgressHUD> hud = m_screen->HUD();
        QVERIFY(isRed(hud->color()));
        QCOMPARE(hud->mode(), platform::ProgressHUD::Mode::Text);
        QVERIFY(m_screen->handed.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!hud || !hud->isShown(), 4500);
    }

    void httpErrorStatusIsNoConnectionFailure()
    {
        // A 500 whose body decodes is treated as a reply, not as a failed connection, so the hook
        // gets it.
        QVERIFY(BureauControl::setReplyStatus(QStringLiteral("bureau_ping"), 500,
                                              encodedReply(QStringLiteral("00"), QStringLiteral("m"), QStringLiteral("{}")), 1));
        m_screen->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        QTRY_COMPARE(m_screen->handed.size(), 1);
        QCOMPARE(m_screen->handed.at(0).response.returnMsg(), QStringLiteral("m"));
    }

    void screenLeftBehindStillGetsItsReply()
    {
        auto pushed = std::make_shared<ProbeScreen>();
        m_stack.nav->pushViewController(pushed, false);
        // The 300 ms delay keeps the call in flight after the test's pointer is reset and the
        // screen is popped. g_handOvers is checked because pushed is already null when the reply
        // arrives.
        QVERIFY(BureauControl::setReplyDelay(QStringLiteral("bureau_ping"), 300, 1));
        pushed->sendDataToServer(QStringLiteral("bureau_ping"), QString(), QString());
        std::weak_ptr<ProbeScreen> weak = pushed;
        pushed.reset();
        m_stack.nav->popViewControllerAnimated(false);
        QTRY_COMPARE(g_handOvers, 1);
        // Once the call is over nothing holds the screen any more.
        QTRY_VERIFY(weak.expired());
    }

    void barShownAndTitle()
    {
        // The bar is hidden first so the push can be seen to show it again.
        m_stack.nav->setNavigationBarHidden(true);
        auto pushed = std::make_shared<ProbeScreen>();
        m_stack.nav->pushViewController(pushed, false);
        QVERIFY(!m_stack.nav->isNavigationBarHidden());

        pushed->setHeaderTitle(QStringLiteral("发票查询"));
        auto *label = qobject_cast<QLabel *>(pushed->navigationItem()->titleView());
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("发票查询"));
        QCOMPARE(label->size(), QSize(200, 44));
        QVERIFY(label->font().bold());
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 24);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        // The root screen below the pushed one must have a back bar item.
        QVERIFY(m_screen->navigationItem()->backBarButtonItem());
    }

    // Titles are drawn 24 pixels high in the 200-point label: the screens' titles that fit are
    // whole, a longer one keeps its head and ends in "…"; none runs off either edge.
    void titlesAsDrawn_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("cut");
        // The spaced seven-character title and the titles of up to eight characters fit whole; the
        // eleven-character tax-paid title is the one cut.
        QTest::newRow("invoice") << QStringLiteral("发 票 查 询") << false;
        QTest::newRow("personal login") << QStringLiteral("个人服务登录") << false;
        QTest::newRow("declarations") << QStringLiteral("个人申报明细查询") << false;
        QTest::newRow("tax paid") << QStringLiteral("个人所得税完税情况查询") << true;
    }

    void titlesAsDrawn()
    {
        QFETCH(QString, title);
        QFETCH(bool, cut);
        m_screen->setHeaderTitle(title);
        auto *label = qobject_cast<platform::Label *>(m_screen->titleLabel());
        QVERIFY(label);
        QCOMPARE(label->text(), title);
        // shownText is the text as drawn. A cut one ends in the ellipsis and, with the ellipsis
        // removed, must be a prefix of the full title.
        QCOMPARE(label->shownText().endsWith(QStringLiteral("…")), cut);
        if (cut)
            QVERIFY(title.startsWith(label->shownText().chopped(1)));
        else
            QCOMPARE(label->shownText(), title);

        // ink is the rectangle inkRect finds for the title colour in the grabbed label. Heights
        // from 16 to 24 are accepted, the font being 24 pixels.
        const QRect ink = inkRect(label->grab().toImage(), QColor(0x42, 0x8b, 0xca));
        QVERIFY2(ink.height() <= 24 && ink.height() >= 16, qPrintable(QString::number(ink.height())));
        // The ink must lie strictly inside both edges, so no glyph is clipped by the label.
        QVERIFY2(ink.left() > 0 && ink.right() < label->width() - 1,
                 qPrintable(QStringLiteral("%1..%2").arg(ink.left()).arg(ink.right())));
        // Centred: as much room on the left as on the right.
        QVERIFY(qAbs(ink.left() - (label->width() - 1 - ink.right())) <= 4);
    }

    // Input checks over registered fields.

    void emptyVisibleFieldAlerts()
    {
        // Three fields with tags 1 to 3 are registered with limit 0, and the first is hidden. So
        // although all three are empty, the check stops at the second and names it by its
        // placeholder.
        QWidget *view = m_screen->view();
        QList<platform::TextField *> fields;
        for (int i = 0; i < 3; ++i) {
            auto *field = new platform::TextField(view);
            field->setTag(i + 1);
            field->setPlaceholder(QStringLiteral("请输入第%1项").arg(i + 1));
            field->setDelegate(m_screen.get());
            m_screen->_inputObjectsArray().append(TextFiledObject{field, i + 1, 0});
            fields << field;
        }
        fields.at(0)->hide();

        QVERIFY(!m_screen->validateInputLength());
        QList<platform::AlertView *> alerts = platform::AlertView::visibleAlerts();
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0)->title(), QStringLiteral("错误提示:"));
        QCOMPARE(alerts.at(0)->message(), QStringLiteral("请输入第2项"));
        QCOMPARE(alerts.at(0)->buttonTitles(), QStringList({QStringLiteral("确定")}));
        // The alert stays listed until its button is tapped.
        alerts.at(0)->tapButton(0);
        QTRY_VERIFY(platform::AlertView::visibleAlerts().isEmpty());

        fields.at(1)->setText(QStringLiteral("a"));
        fields.at(2)->setText(QStringLiteral("b"));
        // With both visible fields filled the check passes; the hidden first field is still empty
        // and does not block it.
        QVERIFY(m_screen->validateInputLength());
        QVERIFY(platform::AlertView::visibleAlerts().isEmpty());
    }

    void editLimitByPosition()
    {
        // The field is registered with tag 7 and limit 12 and given focus so key clicks reach it.
        auto *field = new platform::TextField(m_screen->view());
        field->setTag(7);
        field->setDelegate(m_screen.get());
        m_screen->_inputObjectsArray().append(TextFiledObject{field, 7, 12});
        field->show();
        field->setFocus();

        QTest::keyClicks(field, QStringLiteral("123456789012"));
        QCOMPARE(field->text(), QStringLiteral("123456789012"));
        // The 13th key starts at position 12, at the limit, so it is refused.
        QTest::keyClick(field, Qt::Key_3);
        QCOMPARE(field->text(), QStringLiteral("123456789012"));
        // Replacing the 12th character starts below the limit.
        field->setSelection(11, 1);
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(field->text(), QStringLiteral("12345678901x"));
        // Backspace at the end removes position 11, below the limit, so it goes through.
        field->end(false);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("12345678901"));

        // A paste into the empty field goes through whatever its length...
        field->clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("abcdefghijklmnopqrst"));
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(field->text(), QStringLiteral("abcdefghijklmnopqrst"));
        // ...and then nothing at or past the limit changes, not even a deletion.
        field->end(false);
        // Backspace now starts at position 19, past 12, so even a deletion is refused: the check
        // looks at where the change starts, not at the resulting length.
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->text(), QStringLiteral("abcdefghijklmnopqrst"));
    }

    // A limit of 0 or below, or no record for the field, falls back to 1000: a change at position
    // 999 is allowed and one at 1000 is not.
    void defaultLimit_data()
    {
        QTest::addColumn<bool>("registered");
        QTest::addColumn<int>("maxLength");
        QTest::newRow("registered with 0") << true << 0;
        QTest::newRow("registered with -3") << true << -3;
        QTest::newRow("not registered") << false << 0;
    }

    void defaultLimit()
    {
        QFETCH(bool, registered);
        QFETCH(int, maxLength);
        platform::TextField field;
        field.setTag(9);
        if (registered)
            m_screen->_inputObjectsArray().append(TextFiledObject{&field, 9, maxLength});
        QVERIFY(m_screen->shouldChangeCharactersInRange(&field, 999, 0, QStringLiteral("x")));
        QVERIFY(!m_screen->shouldChangeCharactersInRange(&field, 1000, 0, QStringLiteral("x")));
    }

    void lastMatchingRecordWins()
    {
        platform::TextField field;
        field.setTag(4);
        // There are two records for the same field, and the later limit 5 applies. Deleting at
        // position 4 passes, which limit 3 would refuse, and inserting at 5 is refused.
        m_screen->_inputObjectsArray().append(TextFiledObject{&field, 4, 3});
        m_screen->_inputObjectsArray().append(TextFiledObject{&field, 4, 5});
        QVERIFY(m_screen->shouldChangeCharactersInRange(&field, 4, 1, QString()));
        QVERIFY(!m_screen->shouldChangeCharactersInRange(&field, 5, 0, QStringLiteral("x")));
    }

    void returnKey_data()
    {
        QTest::addColumn<platform::ReturnKeyType>("type");
        QTest::addColumn<bool>("keepsFocus");
        QTest::newRow("done") << platform::ReturnKeyType::Done << false;
        QTest::newRow("next") << platform::ReturnKeyType::Next << true;
        QTest::newRow("default") << platform::ReturnKeyType::Default << true;
    }

    void returnKey()
    {
        QFETCH(platform::ReturnKeyType, type);
        QFETCH(bool, keepsFocus);
        auto *field = new platform::TextField(m_screen->view());
        field->setDelegate(m_screen.get());
        field->setReturnKeyType(type);
        field->show();
        // The window must be active for the field to take first-responder status; the wait below
        // covers focus arriving late.
        QApplication::setActiveWindow(m_stack.window.get());
        field->becomeFirstResponder();
        QTRY_VERIFY(field->isFirstResponder());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->isFirstResponder(), keepsFocus);
    }
};

LQ_PLATFORM_TEST_MAIN(TestCycle)

#include "tst_cycle.moc"
