/*
 * Drives the taxpayer-school login screen, built on the nsrxxloginform definition, through the
 * schooltest stage. Each test types into the login and password rows and taps loginButton. It then
 * checks what BureauControl recorded for kFuncIdNsrxxLogin and what NsrxxLoginInfo the application
 * delegate holds. The request's names and values are sent as ";"-joined lists, with the password
 * sent only as its md5Encrypt digest. Reply variants chosen through BureauControl select
 * acceptance, refusal, a pick of the last row and a reply without rows. init resets shared state
 * and builds a new stage before each test.
 */
#include "SchoolFixture.h"

#include "common/InFlight.h"
#include "common/LogCapture.h"
#include "common/PlainTexts.h"
#include "common/UserEntry.h"
#include "screens/school/NsrxxLoginViewController.h"
#include "base/Md5.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace schooltest;

namespace {

// Contains no ";", so the split request values line up one-to-one with the five parameter names.
const QString kUserId = QStringLiteral("370202199001011234");
// Only its digest may appear in a request, while the held record keeps this plain text.
const QString kPassword = QStringLiteral("Pa55word");

} // namespace

// m_stage is built anew in init and dropped in cleanup, so each test starts with only the home
// screen on the navigation stack.
class TestSchoolLogin : public QObject
{
    Q_OBJECT

    std::unique_ptr<Stage> m_stage;

    // Returns null when the definition's root cannot be used to build the screen.
    std::shared_ptr<NsrxxLoginViewController> showLogin()
    {
        return m_stage->show<NsrxxLoginViewController>(QStringLiteral("nsrxxloginform"));
    }

    // Types the user id and password and taps the login button; waits for the request and for
    // its reply to be handled.
    void logIn(NsrxxLoginViewController &screen)
    {
        QVERIFY(typeInto(screen, QStringLiteral("login"), kUserId));
        QVERIFY(typeInto(screen, QStringLiteral("password"), kPassword));
        QVERIFY(tapKey(screen, QStringLiteral("loginButton")));
        // Waits for exactly one login request and then for no request in flight. This way the
        // reply has been handled before the caller checks its effects.
        QTRY_COMPARE(BureauControl::requests(kFuncIdNsrxxLogin).size(), 1);
        QTRY_VERIFY(inflight::requests().isEmpty());
    }

    // An accepted login takes its screen back.
    void expectLoggedIn()
    {
        // Both checks poll. The record must be set, and the top of the navigation stack must be
        // the home screen again.
        QTRY_VERIFY(app()->nsrxxLoginInfo());
        QTRY_COMPARE(m_stage->top(), static_cast<platform::ViewController *>(m_stage->home.get()));
    }

private slots:
    // Every test needs BureauControl to be reachable, so the run stops at once if it is not.
    void initTestCase() { QVERIFY(BureauControl::available()); }

    void init()
    {
        // resetState runs before the new stage is built, so that leftovers of an earlier test and
        // any open alerts are gone first.
        resetState();
        m_stage = std::make_unique<Stage>();
    }

    void cleanup()
    {
        // Dismisses any alert a test left open, then drops the stage.
        dismissAlerts();
        m_stage.reset();
    }

    // The login goes out as ";"-joined lists: a typed or pasted ";" must not reach them. Only
    // the password's digest is sent, so the password keeps its ";".
    void separatorStaysOutOfTheLists_data()
    {
        // userentry supplies the key, typed, pasted and kept columns, with rows for both the login
        // and the password entries.
        userentry::addSeparatorColumns();
        userentry::addSeparatorRows("user id", QStringLiteral("login"), QStringLiteral("password"));
    }

    void separatorStaysOutOfTheLists()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        auto screen = showLogin();
        QVERIFY(screen);
        QString userId = kUserId;
        QString password = kPassword;
        // Only the row's own key goes through userentry::enter with its typed and pasted text. The
        // other entry is typed plainly.
        for (const QString &k : {QStringLiteral("login"), QStringLiteral("password")}) {
            // value is a reference to userId or password, so assigning kept changes the value the
            // request is later compared with.
            QString &value = k == QStringLiteral("login") ? userId : password;
            if (k != key) {
                QVERIFY(typeInto(*screen, k, value));
                continue;
            }
            platform::FormRowWidget *row = rowOf(*screen, k);
            QVERIFY(row && row->lineEdit());
            userentry::enter(row->lineEdit(), typed, pasted);
            value = kept;
        }
        QVERIFY(tapKey(*screen, QStringLiteral("loginButton")));
        QTRY_COMPARE(BureauControl::requests(kFuncIdNsrxxLogin).size(), 1);
        // paired matches each name to its value. The request must carry kServIdKey, grzjhm,
        // GRPASSWORD, grzjlx and YHDLLX, paired with the function id, the user id, the digest of
        // the kept password, 201 and 01.
        QCOMPARE(userentry::paired(BureauControl::requests(kFuncIdNsrxxLogin).first()),
                 userentry::paired(
                     {kServIdKey, QStringLiteral("grzjhm"), QStringLiteral("GRPASSWORD"), QStringLiteral("grzjlx"),
                      QStringLiteral("YHDLLX")},
                     {kFuncIdNsrxxLogin, userId, md5Encrypt(password), QStringLiteral("201"), QStringLiteral("01")}));
        // The entry itself must still show the kept text after sending.
        QCOMPARE(rowOf(*screen, key)->lineEdit()->text(), kept);
        expectLoggedIn();
    }

    void missingTextsAreRefusedBeforeSending_data()
    {
        QTest::addColumn<bool>("typeUserId");
        QTest::addColumn<bool>("typePassword");
        QTest::addColumn<QString>("message");
        // The user id is checked first, so with neither text typed the user-id message is the one
        // shown.
        QTest::newRow("nothing typed") << false << false << QStringLiteral("请输入用户名!");
        QTest::newRow("no user id, a password") << false << true << QStringLiteral("请输入用户名!");
        QTest::newRow("a user id, no password") << true << false << QStringLiteral("请输入密码!");
    }

    void missingTextsAreRefusedBeforeSending()
    {
        QFETCH(bool, typeUserId);
        QFETCH(bool, typePassword);
        QFETCH(QString, message);
        auto screen = showLogin();
        QVERIFY(screen);
        if (typeUserId)
            QVERIFY(typeInto(*screen, QStringLiteral("login"), kUserId));
        if (typePassword)
            QVERIFY(typeInto(*screen, QStringLiteral("password"), kPassword));
        QVERIFY(tapKey(*screen, QStringLiteral("loginButton")));

        // The refusal happens on the screen: an alert with the error title and the row's message
        // appears, and no request overlay is shown.
        QTRY_VERIFY(frontAlert());
        QCOMPARE(frontAlert()->title(), QStringLiteral("错误提示:"));
        QCOMPARE(frontAlert()->message(), message);
        QVERIFY(!hasOverlay(*screen));
    }

    // Entries that were typed into and then emptied are sent, unlike untouched entries, which are
    // refused. The user id goes out as empty text and the password as the MD5 digest of empty
    // input.
    void emptiedTextsAreSentWithTheEmptyDigest()
    {
        auto screen = showLogin();
        QVERIFY(emptyEntry(*screen, QStringLiteral("login")));
        QVERIFY(emptyEntry(*screen, QStringLiteral("password")));
        QVERIFY(tapKey(*screen, QStringLiteral("loginButton")));
        QTRY_COMPARE(BureauControl::requests(kFuncIdNsrxxLogin).size(), 1);
        const QStringList values = split(BureauControl::requests(kFuncIdNsrxxLogin).first().values);
        QCOMPARE(values, (QStringList{kFuncIdNsrxxLogin, QStringLiteral(""),
                                      QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"), QStringLiteral("201"),
                                      QStringLiteral("01")}));
        expectLoggedIn();
    }

    void loginSendsFiveNamesAndKeepsThePasswordAsTyped()
    {
        auto screen = showLogin();
        logIn(*screen);
        const BureauControl::ServiceRequest request = BureauControl::requests(kFuncIdNsrxxLogin).first();
        QCOMPARE(split(request.params), (QStringList{QStringLiteral("servId"), QStringLiteral("grzjhm"),
                                                     QStringLiteral("GRPASSWORD"), QStringLiteral("grzjlx"),
                                                     QStringLiteral("YHDLLX")}));
        const QString digest = md5Encrypt(kPassword);
        // The digest is expected in lowercase hex.
        QCOMPARE(digest, digest.toLower());
        QCOMPARE(split(request.values),
                 (QStringList{kFuncIdNsrxxLogin, kUserId, digest, QStringLiteral("201"), QStringLiteral("01")}));

        // Accepted: the record is filled and the login screen goes back.
        QTRY_VERIFY(app()->nsrxxLoginInfo());
        // The held record keeps the plain password and the account type 201, together with the
        // xyxh and dltxid from the default reply.
        const std::shared_ptr<NsrxxLoginInfo> held = app()->nsrxxLoginInfo();
        QCOMPARE(held->userId, kUserId);
        QCOMPARE(held->password, kPassword);
        QCOMPARE(held->accountType, QStringLiteral("201"));
        QCOMPARE(held->xyxh, QStringLiteral("XY2015001"));
        QCOMPARE(held->dltxid, QStringLiteral("DLT7A1"));
        QTRY_COMPARE(m_stage->top(), static_cast<platform::ViewController *>(m_stage->home.get()));
        QVERIFY(platform::AlertView::visibleAlerts().isEmpty());
    }

    void theLastRowWins()
    {
        // With the tworows variant the xyxh and dltxid come from the last row.
        QVERIFY(BureauControl::setReplyVariant(kFuncIdNsrxxLogin, QStringLiteral("tworows")));
        auto screen = showLogin();
        logIn(*screen);
        QTRY_VERIFY(app()->nsrxxLoginInfo());
        QCOMPARE(app()->nsrxxLoginInfo()->xyxh, QStringLiteral("XY2015002"));
        QCOMPARE(app()->nsrxxLoginInfo()->dltxid, QStringLiteral("DLT7B2"));
    }

    // A refused reply leaves the held record object in place with its fields unchanged. Its RTNMSG
    // is shown in an alert with an empty title and a single button, and the login screen stays on
    // top.
    void aRefusedLoginKeepsTheHeldRecord()
    {
        auto held = std::make_shared<NsrxxLoginInfo>();
        held->userId = QStringLiteral("OLDID");
        held->xyxh = QStringLiteral("XY0");
        held->dltxid = QStringLiteral("DLT0");
        app()->setNsrxxLoginInfo(held);
        QVERIFY(BureauControl::setReplyVariant(kFuncIdNsrxxLogin, QStringLiteral("refused")));

        auto screen = showLogin();
        logIn(*screen);
        QTRY_VERIFY(frontAlert());
        QCOMPARE(frontAlert()->title(), QStringLiteral(""));
        QCOMPARE(frontAlert()->message(), QStringLiteral("用户名或密码错误"));
        QCOMPARE(frontAlert()->buttonTitles(), QStringList{QStringLiteral("确定")});
        QCOMPARE(app()->nsrxxLoginInfo(), held);
        QCOMPARE(held->userId, QStringLiteral("OLDID"));
        QCOMPARE(held->xyxh, QStringLiteral("XY0"));
        QCOMPARE(held->dltxid, QStringLiteral("DLT0"));
        QCOMPARE(m_stage->top(), static_cast<platform::ViewController *>(screen.get()));
    }

    // The server's message is shown as its characters.
    void aRefusalMessageIsDrawnAsItsCharacters_data() { plaintexts::addMarkupRows(); }

    void aRefusalMessageIsDrawnAsItsCharacters()
    {
        QFETCH(QString, text);
        // Each markup row becomes the RTNMSG of a refusal with code NSRXX0101. The alert's message
        // label must show it as plain characters.
        const QJsonObject content{
            {QStringLiteral("MESSAGEINFO"),
             QJsonObject{{QStringLiteral("RTNCODE"), QStringLiteral("NSRXX0101")}, {QStringLiteral("RTNMSG"), text}}}};
        QVERIFY(BureauControl::setReplyBusinessContent(
            kFuncIdNsrxxLogin, QString::fromUtf8(QJsonDocument(content).toJson(QJsonDocument::Compact))));
        auto screen = showLogin();
        logIn(*screen);
        QTRY_VERIFY(frontAlert());
        QTRY_VERIFY(frontAlert()->isVisible());
        auto *message = frontAlert()->findChild<QLabel *>(QStringLiteral("alertMessage"));
        QVERIFY(message && message->isVisible());
        const QString difference = plaintexts::differenceFromPlain(*message, text);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // The height needed at the label's width must fit in its actual height, so the wrapped
        // message is not cut off.
        QVERIFY(message->heightForWidth(message->width()) <= message->height());
    }

    void anAcceptedLoginWithoutRowsUpdatesTheHeldRecordInPlace()
    {
        auto held = std::make_shared<NsrxxLoginInfo>();
        held->userId = QStringLiteral("OLDID");
        held->xyxh = QStringLiteral("XY0");
        held->dltxid = QStringLiteral("DLT0");
        app()->setNsrxxLoginInfo(held);
        // With the norows variant the same held object is updated in place. userId takes the typed
        // id, xyxh keeps its old value and dltxid becomes null.
        QVERIFY(BureauControl::setReplyVariant(kFuncIdNsrxxLogin, QStringLiteral("norows")));

        auto screen = showLogin();
        logIn(*screen);
        QTRY_COMPARE(m_stage->top(), static_cast<platform::ViewController *>(m_stage->home.get()));
        QCOMPARE(app()->nsrxxLoginInfo(), held);
        QCOMPARE(held->userId, kUserId);
        QCOMPARE(held->xyxh, QStringLiteral("XY0"));
        // The form binds no dltxid value, and no row gives one.
        QVERIFY(held->dltxid.isNull());
    }

    void secretsStayOutOfTheLog()
    {
        LogCapture log;
        auto screen = showLogin();
        logIn(*screen);
        QTRY_VERIFY(app()->nsrxxLoginInfo());
        QTRY_COMPARE(m_stage->top(), static_cast<platform::ViewController *>(m_stage->home.get()));
        const QString all = log.lines().join(QLatin1Char('\n'));
        // The log must not be empty, which shows the capture worked. It must still hold neither
        // the password, its digest nor the default reply's dltxid.
        QVERIFY(!all.isEmpty());
        QVERIFY(!all.contains(kPassword));
        QVERIFY(!all.contains(md5Encrypt(kPassword)));
        QVERIFY(!all.contains(QStringLiteral("DLT7A1")));
    }

    void forgottenPasswordOpensItsPage()
    {
        auto screen = showLogin();
        // Tapping forgetPassword opens exactly one page, whose title and address under
        // kServerBaseUrl are checked.
        QVERIFY(tapKey(*screen, QStringLiteral("forgetPassword")));
        QCOMPARE(m_stage->pages->size(), 1);
        QCOMPARE(m_stage->pages->first().title, QStringLiteral("忘记密码"));
        QCOMPARE(m_stage->pages->first().address, kServerBaseUrl + QStringLiteral("/nsrxx/pwd.html"));
    }

    void backArrowPopsWithoutAnimation()
    {
        auto screen = showLogin();
        platform::BarButtonItem *item = screen->navigationItem()->leftBarButtonItem();
        QVERIFY(item);
        auto *button = qobject_cast<QPushButton *>(item->customView());
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("返回"));
        // The depth is compared at once rather than polled, so the pop has to finish at the moment
        // of the click.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(m_stage->depth(), 1);
    }
};

// The fixture's main creates the application and the delegate and registers the form screens
// before running the tests.
SCHOOL_TEST_MAIN(TestSchoolLogin)
#include "tst_school_login.moc"
