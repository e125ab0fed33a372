/*
 * Drives the invoice lookup screen as a user would and checks what it sends to the bureau service
 * and what it shows. init() gives each test a fresh window, navigation stack and screen, with the
 * bureau reset. Fields are found by tags 1000 (code), 1001 (number) and 1002 (amount), buttons by
 * object name, and results are read back as "text|colour" lines from the table's section headers.
 * The screen has a query state, showing the query and scan buttons, and a detail state, showing
 * the amount field and the detail button; scripted replies move it between them.
 */
#include "ZintPicture.h"
#include "common/BureauControl.h"
#include "common/InFlight.h"
#include "common/LogCapture.h"
#include "common/UserEntry.h"
#include "common/PlatformTestMain.h"
#include "platform/hud/ProgressHUD.h"
#include "platform/scan/Toolbar.h"
#include "platform/scan/ZBarReaderViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"
#include "platform/ui/Window.h"
#include "screens/invoice/FpcxScannedCode.h"
#include "screens/invoice/FpcxViewController.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A 20-character bar code splits into a 12-digit code, "144031400110", and an 8-digit number,
// "01234567", which are the values the scan tests expect.
const QString kTwentyDigits = QStringLiteral("14403140011001234567");
// Colour name that the first result line is expected to carry.
const QString kBlue = QStringLiteral("#428bca");
// HUD text expected after any scan that yields no usable code.
const QString kScanTip = QStringLiteral("条形码或者二维码扫描不正确!");

// A root screen under the invoice screen, as the home screen is in the client.
class RootScreen : public platform::ViewController
{
};

} // namespace

class TestFpcx : public QObject
{
    Q_OBJECT
private slots:
    // Fails at once when the bureau service is not reachable, instead of letting every test time
    // out later.
    void initTestCase()
    {
        QVERIFY2(BureauControl::available(), "run under run-with-bureau");
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        // Each test starts from a reset bureau, so request counts and reply scripts from earlier
        // tests do not leak in.
        QVERIFY(BureauControl::reset());
        m_window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
        m_nav = std::make_shared<platform::NavigationController>(std::make_shared<RootScreen>());
        m_window->setRootViewController(m_nav);
        m_window->makeKeyAndVisible();
        m_screen = std::make_shared<FpcxViewController>();
        m_nav->pushViewController(m_screen, false);
        QVERIFY(m_screen->isViewLoaded());
    }

    void cleanup()
    {
        // In-flight requests are ended and open alerts dismissed with their first button before
        // anything is released. The screen is then released before the window that hosts its view.
        inflight::endAll();
        for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
            alert->tapButton(0);
        m_nav.reset();
        m_screen.reset();
        m_window.reset();
    }

    // Checks the initial layout: placeholders, button titles, fixed positions and an empty result
    // table.
    void buildsRowsAndQueryState()
    {
        QCOMPARE(field(1000)->placeholderText(), QStringLiteral("请输入发票代码"));
        QCOMPARE(field(1001)->placeholderText(), QStringLiteral("请输入发票号码"));
        QCOMPARE(field(1002)->placeholderText(), QStringLiteral("请输入发票金额"));
        QVERIFY(inQueryState());
        QCOMPARE(button("queryButton")->text(), QStringLiteral("查询"));
        QCOMPARE(button("scanButton")->text(), QStringLiteral("扫描"));
        QCOMPARE(button("queryMxButton")->text(), QStringLiteral("查询明细"));
        // "查询" lies over the amount label and "扫描" over the amount field.
        QCOMPARE(button("queryButton")->geometry().top(), 165);
        // The scan button sits 5 pixels below the top of the amount field.
        QCOMPARE(button("scanButton")->geometry().top(), field(1002)->geometry().top() + 5);
        // The table starts at y 280 and is 420 high, so it runs past the bottom of the 568-high
        // window.
        QCOMPARE(table()->geometry(), QRect(0, 280, 320, 420));
        QCOMPARE(lines(), QStringList{});
    }

    // Texts nobody sizes (the row labels, fields and buttons) read at the phone's 17 points,
    // not Qt's 12-pixel default.
    void unsizedTextsAreThePhonesDefault()
    {
        const QList<QLabel *> labels = m_screen->view()->findChildren<QLabel *>();
        const auto codeLabel = std::find_if(labels.cbegin(), labels.cend(),
                                            [](QLabel *l) { return l->text() == QStringLiteral("发票代码"); });
        QVERIFY(codeLabel != labels.cend());
        QCOMPARE(QFontInfo((*codeLabel)->font()).pixelSize(), 17);
        QCOMPARE(QFontInfo(field(1000)->font()).pixelSize(), 17);
        QCOMPARE(QFontInfo(button("queryButton")->font()).pixelSize(), 17);
    }

    // The code stops at 12 characters and the number at 8; sixteen digits are typed so that both
    // limits are exceeded.
    void typingStopsAtTheLimits_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<int>("limit");
        QTest::newRow("code") << 1000 << 12;
        QTest::newRow("number") << 1001 << 8;
    }

    void typingStopsAtTheLimits()
    {
        QFETCH(int, tag);
        QFETCH(int, limit);
        platform::TextField *f = field(tag);
        f->setFocus();
        QTest::keyClicks(f, QStringLiteral("1234567890123456"));
        QCOMPARE(f->text(), QStringLiteral("1234567890123456").left(limit));
        // Editing inside the limit still works.
        QTest::keyClick(f, Qt::Key_Backspace);
        QCOMPARE(f->text().size(), limit - 1);
    }

    // The amount field has no limit of its own. Inserting one character at position 999 gives 1000
    // characters and is accepted; at 1000 it would give 1001 and is refused, so the default limit
    // is 1000.
    void amountUsesTheDefaultLimit()
    {
        QVERIFY(m_screen->shouldChangeCharactersInRange(field(1002), 999, 0, QStringLiteral("1")));
        QVERIFY(!m_screen->shouldChangeCharactersInRange(field(1002), 1000, 0, QStringLiteral("1")));
    }

    // The fields' texts are sent in ";"-joined lists: a typed or pasted ";" must not reach them.
    void separatorStaysOutOfTheLists_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted"); // null: nothing pasted
        QTest::addColumn<QString>("sent");
        const QString none;
        // A typed ";" is dropped and the rest kept. A paste that holds ";" is refused as a whole,
        // so only the typed "1440" is sent, while a paste without one goes in.
        QTest::newRow("code, typed") << 1000 << QStringLiteral("1440;31400110") << none
                                     << QStringLiteral("144031400110");
        QTest::newRow("code, typed last")
            << 1000 << QStringLiteral("14403140011;") << none << QStringLiteral("14403140011");
        QTest::newRow("code, pasted") << 1000 << QStringLiteral("1440") << QStringLiteral("3140;0110")
                                      << QStringLiteral("1440");
        QTest::newRow("code, pasted without")
            << 1000 << QStringLiteral("1440") << QStringLiteral("31400110") << QStringLiteral("144031400110");
        QTest::newRow("number, typed") << 1001 << QStringLiteral("0123;4567") << none << QStringLiteral("01234567");
        QTest::newRow("number, pasted") << 1001 << QStringLiteral("0123") << QStringLiteral(";4567")
                                        << QStringLiteral("0123");
        QTest::newRow("amount, typed") << 1002 << QStringLiteral("12;80.00") << none << QStringLiteral("1280.00");
        QTest::newRow("amount, pasted") << 1002 << QStringLiteral("12") << QStringLiteral("80;.00")
                                        << QStringLiteral("12");
    }

    // For the code and number rows, the field under test starts empty and the other holds a valid
    // value; the expected request then carries the row's sent text for that field. The amount rows
    // instead reach the detail state and expect an nsrkjqk request with fpje added.
    void separatorStaysOutOfTheLists()
    {
        QFETCH(int, tag);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, sent);
        QString code = QStringLiteral("144031400110");
        QString number = QStringLiteral("01234567");
        QString funcId = QStringLiteral("nsrfpcy");
        if (tag == 1002) {
            reachDetailState();
            funcId = QStringLiteral("nsrkjqk");
        } else {
            // Passing an empty string leaves the field under test empty, so the typed and pasted
            // text alone make its value.
            typeCodeAndNumber(tag == 1000 ? QString() : code, tag == 1001 ? QString() : number);
            (tag == 1000 ? code : number) = sent;
        }
        field(tag)->setFocus();
        userentry::enter(field(tag), typed, pasted);

        QTest::mouseClick(button(tag == 1002 ? "queryMxButton" : "queryButton"), Qt::LeftButton);
        // The request is sent asynchronously, so the count is polled until it reaches 1.
        QTRY_COMPARE(BureauControl::requests(funcId).size(), 1);
        QStringList names{QStringLiteral("funcid"), QStringLiteral("fpdm"), QStringLiteral("fphm")};
        QStringList values{funcId, code, number};
        if (tag == 1002) {
            names << QStringLiteral("fpje");
            values << sent;
        }
        QCOMPARE(userentry::paired(BureauControl::requests(funcId).first()), userentry::paired(names, values));
        // The field must show exactly the text that was sent, so nothing refused stays visible.
        QCOMPARE(field(tag)->text(), sent);
        // Waits for the reply, so cleanup finds no request of this test still in flight.
        QTRY_VERIFY(inflight::requests().isEmpty());
    }

    // A keyboard's commit that replaces characters before the cursor (autocorrect, a chosen
    // suggestion) is an edit like typing: it keeps ";" out, and other text goes in where it was put.
    void inputMethodCommitsKeepTheSeparatorOut_data()
    {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        const QString code = QStringLiteral("14403140011");
        const QString number = QStringLiteral("01234567");
        // The commit replaces the one character before the cursor, which is the last "1" of
        // "14403140011". A lone ";" leaves the code as typed, "0;" is refused whole, and "0" makes
        // "14403140010".
        QTest::newRow("code, separator for its last character") << 1000 << QStringLiteral(";") << code << number;
        QTest::newRow("code, digit and separator for its last character")
            << 1000 << QStringLiteral("0;") << code << number;
        QTest::newRow("code, digit for its last character")
            << 1000 << QStringLiteral("0") << QStringLiteral("14403140010") << number;
        QTest::newRow("number, separator for its last character") << 1001 << QStringLiteral(";") << code << number;
    }

    void inputMethodCommitsKeepTheSeparatorOut()
    {
        QFETCH(int, tag);
        QFETCH(QString, committed);
        QFETCH(QString, code);
        QFETCH(QString, number);
        typeCodeAndNumber(QStringLiteral("14403140011"), QStringLiteral("01234567"));
        field(tag)->setFocus();
        // The cursor moves to the end without selecting, so the character replaced is the field's
        // last one.
        field(tag)->end(false);
        userentry::commit(field(tag), committed, -1, 1);

        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        QTRY_COMPARE(BureauControl::requests(QStringLiteral("nsrfpcy")).size(), 1);
        QCOMPARE(userentry::paired(BureauControl::requests(QStringLiteral("nsrfpcy")).first()),
                 userentry::paired({QStringLiteral("funcid"), QStringLiteral("fpdm"), QStringLiteral("fphm")},
                                   {QStringLiteral("nsrfpcy"), code, number}));
        QCOMPARE(field(1000)->text(), code);
        QCOMPARE(field(1001)->text(), number);
        // Five lines show that the reply arrived and was shown for the values sent.
        QTRY_COMPARE(lines().size(), 5);
    }

    // Sequences after which the line edit on its own would hold text the delegate refused or
    // that nobody typed: a commit after one whose range ran past the end, and edits after undo
    // and redo of a typed-over selection. The code is sent as the accepted edits make it.
    void editsAfterUnusualStatesSendOnlyWhatWasTaken_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("undoRedoSelection");
        QTest::addColumn<QString>("committed");
        QTest::addColumn<QString>("thenTyped");
        QTest::addColumn<QString>("code");
        // First row: "11" replaces one character after the end of "144031400", where there is
        // none, so it is inserted and the code becomes "14403140011". The ";" placed one character
        // past the cursor is then refused, and the code stays as it was.
        QTest::newRow("separator committed after a commit past the end")
            << QStringLiteral("144031400") << false << QStringLiteral(";") << QString()
            << QStringLiteral("14403140011");
        // Selection rows: Shift+Left from position 1 selects the leading "1", "2" types over it,
        // and undo then redo leave "24403140011" with the cursor after the "2". A ";" committed
        // there is refused, and a typed "9" makes "294403140011".
        QTest::newRow("separator committed after undo and redo of a selection")
            << QStringLiteral("14403140011") << true << QStringLiteral(";") << QString()
            << QStringLiteral("24403140011");
        QTest::newRow("digit typed after undo and redo of a selection")
            << QStringLiteral("14403140011") << true << QString() << QStringLiteral("9")
            << QStringLiteral("294403140011");
    }

    void editsAfterUnusualStatesSendOnlyWhatWasTaken()
    {
        QFETCH(QString, typed);
        QFETCH(bool, undoRedoSelection);
        QFETCH(QString, committed);
        QFETCH(QString, thenTyped);
        QFETCH(QString, code);
        typeCodeAndNumber(typed, QStringLiteral("01234567"));
        platform::TextField *f = field(1000);
        f->setFocus();
        if (undoRedoSelection) {
            f->setCursorPosition(1);
            QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClicks(f, QStringLiteral("2"));
            QTest::keySequence(f, QKeySequence::Undo);
            QTest::keySequence(f, QKeySequence::Redo);
        } else {
            // "11" for nothing past the cursor, then ";" one character after it.
            f->end(false);
            userentry::commit(f, QStringLiteral("11"), 0, 1);
        }
        if (!committed.isNull())
            userentry::commit(f, committed, undoRedoSelection ? 0 : 1, 0);
        QTest::keyClicks(f, thenTyped);

        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        QTRY_COMPARE(BureauControl::requests(QStringLiteral("nsrfpcy")).size(), 1);
        QCOMPARE(userentry::paired(BureauControl::requests(QStringLiteral("nsrfpcy")).first()),
                 userentry::paired({QStringLiteral("funcid"), QStringLiteral("fpdm"), QStringLiteral("fphm")},
                                   {QStringLiteral("nsrfpcy"), code, QStringLiteral("01234567")}));
        QCOMPARE(f->text(), code);
        QTRY_VERIFY(inflight::requests().isEmpty());
    }

    void emptyShownFieldAlertsAndSendsNothing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        // Each row leaves either the code or the number empty and expects a single alert naming
        // the missing field.
        QTest::newRow("no code") << QString() << QStringLiteral("01234567") << QStringLiteral("请输入发票代码");
        QTest::newRow("no number") << QStringLiteral("144031400110") << QString() << QStringLiteral("请输入发票号码");
    }

    void emptyShownFieldAlertsAndSendsNothing()
    {
        QFETCH(QString, code);
        QFETCH(QString, number);
        QFETCH(QString, message);
        QTest::keyClicks(field(1000), code);
        QTest::keyClicks(field(1001), number);
        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        QCOMPARE(alertMessages(), QStringList{message});
        // The short wait gives a wrongly sent request time to reach the bureau before its absence
        // is checked.
        QTest::qWait(100);
        QVERIFY(BureauControl::requests().isEmpty());
    }

    void basicQueryShowsLines()
    {
        // Captures log output, so the response handler's log lines can be checked after the reply.
        LogCapture log;
        typeCodeAndNumber(QStringLiteral("144031400110"), QStringLiteral("01234567"));
        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        // The basic reply gives five lines: a coloured verdict followed by four detail lines in
        // the default colour.
        QTRY_COMPARE(lines().size(), 5);
        const auto sent = BureauControl::requests();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().funcId, QStringLiteral("nsrfpcy"));
        QCOMPARE(sent.first().params, QStringLiteral("funcid;fpdm;fphm"));
        QCOMPARE(sent.first().values, QStringLiteral("nsrfpcy;144031400110;01234567"));
        QCOMPARE(lines(), (QStringList{QStringLiteral("查询结果：该发票为岚桥市地方税务局监制的发票|#428bca"),
                                       QStringLiteral("发票代码：144031400110|"),
                                       QStringLiteral("发票号码：01234567|"),
                                       QStringLiteral("开票单位：岚桥市示例商贸有限公司|"),
                                       QStringLiteral("开具日期：2014-05-01|")}));
        QVERIFY(inQueryState());
        QVERIFY(alertMessages().isEmpty());
        QVERIFY(log.contains(QStringLiteral("child handleResponseMessage funcid:nsrfpcy")));
        QVERIFY(log.contains(QStringLiteral("child handleResponseMessage bussinessContent:{")));
    }

    // A Code 128 symbol of the twenty digits is split into code and number, put into the fields
    // and sent at once as the basic query; afterwards the reader is no longer presented.
    void scannedBarCodeFillsFieldsAndQueries()
    {
        scanPicture(ZintPicture::make(m_dir, ZintPicture::kCode128, kTwentyDigits));
        QCOMPARE(field(1000)->text(), QStringLiteral("144031400110"));
        QCOMPARE(field(1001)->text(), QStringLiteral("01234567"));
        QTRY_COMPARE(BureauControl::requests().size(), 1);
        const auto sent = BureauControl::requests().first();
        QCOMPARE(sent.params, QStringLiteral("funcid;fpdm;fphm"));
        QCOMPARE(sent.values, QStringLiteral("nsrfpcy;144031400110;01234567"));
        QTRY_COMPARE(lines().size(), 5);
        QVERIFY(alertMessages().isEmpty());
        QVERIFY(!m_screen->presentedViewController());
    }

    void unusableScanShowsTip_data()
    {
        // The rows fail for different reasons: interleaved 2 of 5 is switched off in the reader,
        // 19 and 21 characters miss the required 20, and the blank picture holds no symbol.
        QTest::addColumn<int>("symbology");   // 0: a picture without any code
        QTest::addColumn<QString>("text");
        QTest::newRow("interleaved 2 of 5 is off") << ZintPicture::kInterleaved2of5 << kTwentyDigits;
        QTest::newRow("19 characters") << ZintPicture::kCode128 << kTwentyDigits.left(19);
        QTest::newRow("21 characters") << ZintPicture::kCode128 << kTwentyDigits + QStringLiteral("8");
        QTest::newRow("no symbol") << 0 << QString();
    }

    void unusableScanShowsTip()
    {
        QFETCH(int, symbology);
        QFETCH(QString, text);
        // The fields are filled first, to show that a failed scan leaves them unchanged and sends
        // nothing.
        typeCodeAndNumber(QStringLiteral("1111"), QStringLiteral("2222"));
        scanPicture(symbology ? ZintPicture::make(m_dir, symbology, text) : ZintPicture::blank(m_dir));
        QVERIFY(m_screen->HUD());
        QCOMPARE(m_screen->HUD()->labelText(), kScanTip);
        QCOMPARE(field(1000)->text(), QStringLiteral("1111"));
        QCOMPARE(field(1001)->text(), QStringLiteral("2222"));
        QVERIFY(!m_screen->presentedViewController());
        QTest::qWait(100);
        QVERIFY(BureauControl::requests().isEmpty());
    }

    void scannedQrIsSentWhole()
    {
        const QString text = QStringLiteral("01,10,144031400220,07654321,86.00,20140501,;校验码;8899");
        scanPicture(ZintPicture::make(m_dir, ZintPicture::kQrCode, text));
        QTRY_COMPARE(BureauControl::requests().size(), 1);
        const auto sent = BureauControl::requests().first();
        QCOMPARE(sent.funcId, QStringLiteral("fpEwm"));
        QCOMPARE(sent.params, QStringLiteral("funcid;ewm"));
        QCOMPARE(sent.values, QStringLiteral("fpEwm;") + text);
        // The QR text holds two ";" of its own, so the values carry exactly two more separators
        // than the params: "funcid;ewm" has one and the values have three.
        QCOMPARE(sent.values.count(QLatin1Char(';')), sent.params.count(QLatin1Char(';')) + 2);
        // The reply's top-level code and number go into the fields; its lines are under "all".
        QTRY_COMPARE(lines().size(), 3);
        QCOMPARE(field(1000)->text(), QStringLiteral("144031400220"));
        QCOMPARE(field(1001)->text(), QStringLiteral("07654321"));
        QCOMPARE(lines().first(), QStringLiteral("查询结果：该发票为岚桥市地方税务局监制的发票|#428bca"));
    }

    // Checks the reader as the screen configures it: orientations value 30, interleaved 2 of 5
    // off, Code 128 on, and a toolbar of three items.
    void readerIsConfiguredAndCancels()
    {
        QTest::mouseClick(button("scanButton"), Qt::LeftButton);
        auto *reader = dynamic_cast<platform::ZBarReaderViewController *>(m_screen->presentedViewController());
        QVERIFY(reader);
        QCOMPARE(reader->supportedInterfaceOrientations(), 30);
        QCOMPARE(reader->scanner().symbologyConfig(platform::ZBarSymbolType::I25, platform::ZBarConfig::Enable), 0);
        QCOMPARE(reader->scanner().symbologyConfig(platform::ZBarSymbolType::Code128, platform::ZBarConfig::Enable), 1);
        // The info button, fourth on the toolbar, is gone; the picture button stays.
        QStringList items;
        for (QWidget *item : reader->toolbar()->items())
            items << item->objectName();
        QVERIFY(!items.contains(QStringLiteral("info")));
        QCOMPARE(items.size(), 3);
        QVERIFY(items.contains(QStringLiteral("picture")));

        // The first toolbar item cancels: the reader closes, nothing is sent and no HUD is left.
        QTest::mouseClick(reader->toolbar()->items().first(), Qt::LeftButton);
        QVERIFY(!m_screen->presentedViewController());
        QTest::qWait(100);
        QVERIFY(BureauControl::requests().isEmpty());
        QVERIFY(!m_screen->HUD());
    }

    void stoppingReplyKeepsState_data()
    {
        // Each row uses a reply that ends the lookup, either a not-found result or an error
        // message, from either state; one coloured line is shown and the state stays where it was.
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("fromDetail");
        QTest::addColumn<QString>("line");
        const QString notFound = QStringLiteral("查无此发票信息，请核对发票代码和发票号码|#428bca");
        const QString busy = QStringLiteral("查询服务繁忙，请稍后再试|#428bca");
        QTest::newRow("result, query state") << QStringLiteral("notfound") << false << notFound;
        QTest::newRow("result, detail state") << QStringLiteral("notfound") << true << notFound;
        QTest::newRow("errMsg, query state") << QStringLiteral("errmsg") << false << busy;
        QTest::newRow("errMsg, detail state") << QStringLiteral("errmsg") << true << busy;
    }

    void stoppingReplyKeepsState()
    {
        QFETCH(QString, variant);
        QFETCH(bool, fromDetail);
        QFETCH(QString, line);
        if (fromDetail) {
            reachDetailState();
            QTest::keyClicks(field(1002), QStringLiteral("100"));
            // Detail replies are scripted by their content: the nsrfpcy fixture for this variant
            // is loaded and set as the nsrkjqk reply.
            const QByteArray content = fixture(QStringLiteral("nsrfpcy.%1.json").arg(variant));
            QVERIFY(!content.isEmpty());
            QVERIFY(BureauControl::setReplyBusinessContent(QStringLiteral("nsrkjqk"), QString::fromUtf8(content)));
            QTest::mouseClick(button("queryMxButton"), Qt::LeftButton);
        } else {
            typeCodeAndNumber(QStringLiteral("144031400110"), QStringLiteral("01234567"));
            QVERIFY(BureauControl::setReplyVariant(QStringLiteral("nsrfpcy"), variant));
            QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        }
        QTRY_COMPARE(lines(), QStringList{line});
        if (fromDetail) {
            QVERIFY(inDetailState());
            // The amount typed before the stopping reply survives it.
            QCOMPARE(field(1002)->text(), QStringLiteral("100"));
        } else {
            QVERIFY(inQueryState());
        }
    }

    void detailStateAsksForAmount()
    {
        reachDetailState();
        // Entering the detail state shows one line asking for the amount.
        QCOMPARE(lines().first(), QStringLiteral("该发票为网络发票，请输入发票金额后查询明细|#428bca"));
        // The state change leaves the rows where they were, code and number in sight.
        QCOMPARE(m_screen->view()->findChild<platform::ScrollView *>()->contentOffset(), QPointF(0, 0));
        QVERIFY(field(1002)->isVisible());
        QCOMPARE(field(1002)->text(), QString());
        QTest::mouseClick(button("queryMxButton"), Qt::LeftButton);
        QCOMPARE(alertMessages(), QStringList{QStringLiteral("请输入发票金额")});
        platform::AlertView::visibleAlerts().first()->tapButton(0);
        QTest::qWait(100);
        // With the amount empty, the detail query sends nothing.
        QCOMPARE(BureauControl::requests(QStringLiteral("nsrkjqk")).size(), 0);

        QTest::keyClicks(field(1002), QStringLiteral("1280.00"));
        QTest::mouseClick(button("queryMxButton"), Qt::LeftButton);
        QTRY_COMPARE(BureauControl::requests(QStringLiteral("nsrkjqk")).size(), 1);
        const auto sent = BureauControl::requests(QStringLiteral("nsrkjqk")).first();
        QCOMPARE(sent.params, QStringLiteral("funcid;fpdm;fphm;fpje"));
        QCOMPARE(sent.values, QStringLiteral("nsrkjqk;144031400110;01234567;1280.00"));
        // A full detail reply gives five lines and returns the screen to the query state.
        QTRY_COMPARE(lines().size(), 5);
        QVERIFY(inQueryState());
        // The detail reply leaves the amount as typed; only a basic reply empties it.
        QCOMPARE(field(1002)->text(), QStringLiteral("1280.00"));
    }

    void basicReplyEmptiesAmount()
    {
        reachDetailState();
        QTest::keyClicks(field(1002), QStringLiteral("99"));
        // In the detail state only a scanned bar code sends the basic query.
        QVERIFY(BureauControl::setReplyVariant(QStringLiteral("nsrfpcy"), QStringLiteral("detail")));
        // Called directly, as a scanned bar code would be. The count reaches two because
        // reachDetailState already sent the first nsrfpcy request.
        m_screen->queryFpKjxxDataForCode(QStringLiteral("144031400110"), QStringLiteral("01234567"));
        QTRY_COMPARE(BureauControl::requests(QStringLiteral("nsrfpcy")).size(), 2);
        QTRY_COMPARE(field(1002)->text(), QString());
        QVERIFY(inDetailState());
    }

    void unusableRepliesReturnToQueryState_data()
    {
        // Unreadable replies: not JSON, empty, a JSON array, and the badnodes fixture. Each must
        // return the screen to the query state with no lines while keeping the code and number.
        QTest::addColumn<QString>("content");   // null: the "badnodes" fixture
        QTest::newRow("not json") << QStringLiteral("<html><body>502 Bad Gateway</body></html>");
        QTest::newRow("empty") << QStringLiteral("");
        QTest::newRow("json array") << QStringLiteral("[1,2]");
        QTest::newRow("nodes of other kinds") << QString();
    }

    void unusableRepliesReturnToQueryState()
    {
        QFETCH(QString, content);
        reachDetailState();
        if (content.isNull())
            QVERIFY(BureauControl::setReplyVariant(QStringLiteral("nsrfpcy"), QStringLiteral("badnodes")));
        else
            QVERIFY(BureauControl::setReplyBusinessContent(QStringLiteral("nsrfpcy"), content));
        field(1002)->setText(QStringLiteral("5"));
        m_screen->queryFpKjxxDataForCode(QStringLiteral("144031400110"), QStringLiteral("01234567"));
        QTRY_VERIFY(inQueryState());
        QCOMPARE(lines(), QStringList{});
        QCOMPARE(field(1000)->text(), QStringLiteral("144031400110"));
        QCOMPARE(field(1001)->text(), QStringLiteral("01234567"));
    }

    void transportCodeIsNotLookedAt()
    {
        // A transport return code "99" with message "x" must not stop the result: the five lines
        // still appear.
        QVERIFY(BureauControl::setReplyReturnCode(QStringLiteral("nsrfpcy"), QStringLiteral("99"), QStringLiteral("x")));
        typeCodeAndNumber(QStringLiteral("144031400110"), QStringLiteral("01234567"));
        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        QTRY_COMPARE(lines().size(), 5);
    }

    void failedConnectionKeepsLines()
    {
        typeCodeAndNumber(QStringLiteral("144031400110"), QStringLiteral("01234567"));
        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        // A first, complete reply is received so there are lines to preserve.
        QTRY_COMPARE(lines().size(), 5);
        const QStringList before = lines();
        // Waits until the first request's HUD has hidden, so the error text checked next belongs
        // to the cut request.
        QTRY_VERIFY(!m_screen->HUD()->isShown());
        QVERIFY(BureauControl::setReplyCutAfter(QStringLiteral("nsrfpcy"), 3));
        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        // The cut reply shows the network error in the HUD; the lines from the previous reply
        // stay, and the state does not change.
        QTRY_COMPARE(m_screen->HUD()->labelText(), QStringLiteral("网络请求出错！"));
        QCOMPARE(lines(), before);
        QVERIFY(inQueryState());
    }

    void scannedCode_data()
    {
        // Checks parsing of reader results on its own, where only the first symbol counts. A QR
        // keeps its whole text, even when empty or holding ";". Twenty characters of another type
        // split 12 + 8 unless they hold ";", and anything else is unreadable.
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        using K = FpcxScannedCode::Kind;
        QTest::newRow("qr of 20 characters is a qr")
            << QList<int>{64} << QStringList{kTwentyDigits} << int(K::QrCode) << kTwentyDigits << QString();
        QTest::newRow("empty qr") << QList<int>{64} << QStringList{QString()} << int(K::QrCode) << QString() << QString();
        QTest::newRow("20 characters of any kind")
            << QList<int>{39} << QStringList{QStringLiteral("ABCDEFGHIJKL-_/+.%$ ")} << int(K::BarCode)
            << QStringLiteral("ABCDEFGHIJKL") << QStringLiteral("-_/+.%$ ");
        // Its two parts go into a ";"-joined list: a separator would shift the values.
        QTest::newRow("20 characters holding the list separator")
            << QList<int>{128} << QStringList{QStringLiteral("144003140;1012345678")} << int(K::Unreadable) << QString()
            << QString();
        QTest::newRow("qr holding the list separator is a qr")
            << QList<int>{64} << QStringList{QStringLiteral("01,10;X")} << int(K::QrCode) << QStringLiteral("01,10;X")
            << QString();
        QTest::newRow("only the first symbol counts")
            << QList<int>{128, 128} << QStringList{QStringLiteral("123"), kTwentyDigits} << int(K::Unreadable)
            << QString() << QString();
        QTest::newRow("no symbol") << QList<int>{} << QStringList{} << int(K::Unreadable) << QString() << QString();
    }

    void scannedCode()
    {
        QFETCH(QList<int>, types);
        QFETCH(QStringList, texts);
        QFETCH(int, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Builds the symbol set that the reader would place under ZBarReaderControllerResults.
        platform::ZBarSymbolSet symbols;
        for (int i = 0; i < types.size(); ++i)
            symbols.append({types.at(i), texts.at(i)});
        const FpcxScannedCode code = FpcxScannedCode::fromReaderInfo(
            {{platform::ZBarReaderControllerResults, QVariant::fromValue(symbols)}});
        QCOMPARE(int(code.kind), kind);
        if (code.kind == FpcxScannedCode::Kind::QrCode) {
            QCOMPARE(code.ewm, first);
        } else if (code.kind == FpcxScannedCode::Kind::BarCode) {
            QCOMPARE(code.fpdm, first);
            QCOMPARE(code.fphm, second);
        }
        // An info map with no results at all is also unreadable.
        QCOMPARE(FpcxScannedCode::fromReaderInfo({}).kind, FpcxScannedCode::Kind::Unreadable);
    }

private:
    platform::TextField *field(int tag) const
    {
        auto *f = platform::viewWithTag<platform::TextField>(m_screen->view(), tag);
        // Q_ASSERT checks only in debug builds; there, a tag that finds no field aborts the run
        // instead of returning null.
        Q_ASSERT(f);
        return f;
    }
    QPushButton *button(const char *name) const
    {
        auto *b = m_screen->view()->findChild<QPushButton *>(QLatin1String(name));
        Q_ASSERT(b);
        return b;
    }
    platform::TableView *table() const
    {
        return m_screen->view()->findChild<platform::TableView *>(QStringLiteral("dataTableView"));
    }
    // Each line as "text|colour", the colour empty when the label keeps its default.
    QStringList lines() const
    {
        QStringList out;
        platform::TableView *t = table();
        // A fresh QLabel's text colour is the default, so only colours the screen sets itself are
        // reported.
        const QColor defaultColour = QLabel().palette().color(QPalette::WindowText);
        for (int s = 0; s < t->numberOfSections(); ++s) {
            QWidget *header = t->headerViewForSection(s);
            auto *label = header ? header->findChild<QLabel *>() : nullptr;
            if (!label) {
                // A section without a labelled header is listed as a marker instead of being
                // skipped, so line counts still match the section count.
                out << QStringLiteral("<no header>");
                continue;
            }
            const QColor colour = label->palette().color(QPalette::WindowText);
            out << label->text() + QLatin1Char('|') + (colour == defaultColour ? QString() : colour.name());
        }
        return out;
    }
    bool inQueryState() const
    {
        // The two states are exact opposites over these four widgets, so a screen that mixes them
        // satisfies neither check.
        return button("queryButton")->isVisible() && button("scanButton")->isVisible()
            && !button("queryMxButton")->isVisible() && !field(1002)->isVisible();
    }
    bool inDetailState() const
    {
        return !button("queryButton")->isVisible() && !button("scanButton")->isVisible()
            && button("queryMxButton")->isVisible() && field(1002)->isVisible();
    }
    QStringList alertMessages() const
    {
        QStringList out;
        for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
            out << alert->message();
        return out;
    }
    void typeCodeAndNumber(const QString &code, const QString &number)
    {
        // Both fields are cleared first, so the helper can follow earlier typing.
        field(1000)->clear();
        field(1001)->clear();
        QTest::keyClicks(field(1000), code);
        QTest::keyClicks(field(1001), number);
    }
    // Taps "扫描" and opens the picture in the reader as the user would.
    void scanPicture(const QString &path)
    {
        // An empty path means the picture could not be made, and this is recorded as a failure.
        QVERIFY(!path.isEmpty());
        QTest::mouseClick(button("scanButton"), Qt::LeftButton);
        auto *reader = dynamic_cast<platform::ZBarReaderViewController *>(m_screen->presentedViewController());
        QVERIFY(reader);
        // The reader opens a picture whose path is typed into its picturePath field and confirmed
        // with Return.
        auto *entry = reader->view()->findChild<QLineEdit *>(QStringLiteral("picturePath"));
        QVERIFY(entry);
        QTest::keyClicks(entry, path);
        QTest::keyClick(entry, Qt::Key_Return);
    }
    void reachDetailState()
    {
        // The basic query is scripted to answer with the detail variant, which moves the screen to
        // the detail state. The helper then waits for the HUD to hide, so later checks see a
        // settled screen.
        QVERIFY(BureauControl::setReplyVariant(QStringLiteral("nsrfpcy"), QStringLiteral("detail"), 1));
        typeCodeAndNumber(QStringLiteral("144031400110"), QStringLiteral("01234567"));
        QTest::mouseClick(button("queryButton"), Qt::LeftButton);
        QTRY_VERIFY(inDetailState());
        QTRY_VERIFY(!m_screen->HUD()->isShown());
    }
    static QByteArray fixture(const QString &name)
    {
        // Reads a bureau fixture from the source tree named by LQ_SOURCE_DIR; an unreadable file
        // gives an empty array, which callers test for.
        QFile file(qEnvironmentVariable("LQ_SOURCE_DIR") + QStringLiteral("/tools/bureau/fixtures/service/") + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Holds the zint pictures for the whole test case; the tests check that it is valid before
    // use.
    QTemporaryDir m_dir;
    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<platform::NavigationController> m_nav;
    std::shared_ptr<FpcxViewController> m_screen;
};

LQ_PLATFORM_TEST_MAIN(TestFpcx)

#include "tst_fpcx.moc"
