#include "PersonalFixture.h"

#include "common/InFlight.h"
#include "common/LogCapture.h"
#include "common/UserEntry.h"
#include "platform/formkit/FormElements.h"
#include "platform/ui/AlertView.h"
#include "screens/personal/GrgnLoginViewController.h"
#include "screens/personal/GrgnMenuViewController.h"
#include "base/Md5.h"

#include <QCryptographicHash>
#include <QLineEdit>

using namespace personaltest;

namespace {

// The user-defaults key the login screen reads to offer an id and writes on send. Tests preset it
// and read it back after a tap.
const QString kRememberKey = QStringLiteral("GR_USER_ID");

// Looks through every descendant of the screen's view for a line edit whose object name is the
// key, and returns null when there is none. The tests use "userId" for the id entry and "login"
// for the password entry.
QLineEdit *entry(GrgnLoginViewController &screen, const QString &key)
{
    return screen.view()->findChild<QLineEdit *>(key);
}

// Stores the id under the remember key, which must happen before the screen is shown so that its
// id entry starts with the masked id.
void remember(const QString &userId)
{
    platform::UserDefaults::standard().setObject(userId, kRememberKey);
}

// Gives the expected digest: MD5 of the UTF-8 bytes as hex. `toHex` yields lower case, so
// `toUpper` is needed to match the 32 upper-case digits the request carries.
QString upperMd5(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex()).toUpper();
}

// The alert on screen, dismissed; a null text when there is none.
QString takeAlert()
{
    // Reads only the newest alert, the last one in the visible list.
    const QList<platform::AlertView *> alerts = platform::AlertView::visibleAlerts();
    if (alerts.isEmpty())
        return {};
    platform::AlertView *alert = alerts.last();
    // Joins title and message with "|" so that one expected string in a data row checks both.
    const QString text = alert->title() + QLatin1Char('|') + alert->message();
    // Tapping button 0 dismisses the alert, so it cannot be found again by a later check in the
    // same test.
    alert->tapButton(0);
    return text;
}

} // namespace

// Each private slot is a QTest test. The `_data` slots feed the test of the same name one row at a
// time through QFETCH.
class TestPersonalLogin : public QObject
{
    Q_OBJECT
private slots:
    void init() { resetState(); }

    // The rows fix the masking rule. The 18-character id keeps its first four and last four
    // characters around ten asterisks. The 14-character id, and anything shorter, shows its first
    // four characters (all three for "abc") followed by ten asterisks and no tail.
    void rememberedIdIsShownMasked_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("shown");
        QTest::newRow("18 characters") << QStringLiteral("370202198801011234") << QStringLiteral("3702**********1234");
        QTest::newRow("14 characters") << QStringLiteral("37020219880101") << QStringLiteral("3702**********");
        // Shorter ids show no more than their first four characters.
        QTest::newRow("9 characters") << QStringLiteral("G12345678") << QStringLiteral("G123**********");
        QTest::newRow("3 characters") << QStringLiteral("abc") << QStringLiteral("abc**********");
    }
    void rememberedIdIsShownMasked()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, shown);
        remember(remembered);
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        QVERIFY(login);
        QLineEdit *field = entry(*login, QStringLiteral("userId"));
        QCOMPARE(field->text(), shown);
        // The title label reads the same whatever is remembered.
        QCOMPARE(login->titleLabel()->text(), QStringLiteral("个人服务登录"));
        // Drawn whole at bold 14 points: after a paint the first character is still at the
        // field's left edge (a text wider than the field scrolls to its end) and the end is in.
        QCOMPARE(QFontInfo(field->font()).pixelSize(), 14);
        // Grabbing forces a paint, so the line edit has laid out its text and scroll offset before
        // the cursor probe below.
        field->grab();
        // A point 3 pixels in from the left maps to cursor position 0 only while the text is
        // unscrolled, that is, while its first character sits at the left edge.
        QCOMPARE(field->cursorPositionAt(QPoint(3, field->height() / 2)), 0);
        // The measured width of the shown text is more than 4 pixels under the field's width, so
        // the end of the mask is not cut off.
        QVERIFY(QFontMetrics(field->font()).horizontalAdvance(shown) < field->width() - 4);
    }

    // In every row the request must carry the remembered id itself, not the masked text. This
    // holds even in the row where "99" is typed into the masked entry.
    void untouchedMaskedEntrySendsTheFullId_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::addColumn<QString>("edit");
        QTest::newRow("18, untouched") << QStringLiteral("370202198801011234") << QString();
        QTest::newRow("14, untouched") << QStringLiteral("37020219880101") << QString();
        QTest::newRow("18, typed after the mask") << QStringLiteral("370202198801011234") << QStringLiteral("99");
        QTest::newRow("short, untouched") << QStringLiteral("G12345678") << QString();
    }
    void untouchedMaskedEntrySendsTheFullId()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, edit);
        remember(remembered);
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        // A null `edit` leaves the masked entry exactly as the screen filled it.
        if (!edit.isEmpty())
            QTest::keyClicks(entry(*login, QStringLiteral("userId")), edit);
        QTest::keyClicks(entry(*login, QStringLiteral("login")), QStringLiteral("secret1"));
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        // QTRY waits for the asynchronous send. Exactly one login request is expected.
        QTRY_COMPARE(received(kFuncIdZrrLogin).size(), 1);
        const auto request = received(kFuncIdZrrLogin).first();
        // `params` names the parameters joined by ";", and `values` holds them in the same order.
        // Index 1 of the split values is therefore the "user" parameter.
        QCOMPARE(request.params, QStringLiteral("servId;user;pwd;zjlx"));
        QCOMPARE(split(request.values).at(1), remembered);
        // After sending, the remember key holds the full id rather than the mask.
        QCOMPARE(platform::UserDefaults::standard().stringForKey(kRememberKey), remembered);
        QTRY_VERIFY(stage.top<GrgnMenuViewController>());
    }

    // With nothing remembered, the id entry starts empty.
    void requestCarriesTheUpperCaseDigestOnly()
    {
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        QCOMPARE(entry(*login, QStringLiteral("userId"))->text(), QString());
        const QString password = QStringLiteral("Pass-word1");
        QTest::keyClicks(entry(*login, QStringLiteral("userId")), QStringLiteral("370202198801011234"));
        QTest::keyClicks(entry(*login, QStringLiteral("login")), password);
        // Capturing starts just before the tap, so everything logged while the request and the
        // reply are handled is caught.
        LogCapture log;
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        QTRY_COMPARE(received(kFuncIdZrrLogin).size(), 1);
        const auto request = received(kFuncIdZrrLogin).first();
        const QString digest = upperMd5(password);
        // Cross-checks the test's helper against the client's own `md5Encrypt`, so both sides
        // agree on the expected digest.
        QCOMPARE(digest, md5Encrypt(password).toUpper());
        // The values are the function id, the typed id, the digest and "201" for "zjlx", joined by
        // ";".
        QCOMPARE(request.values,
                 QStringLiteral("zrr_login;370202198801011234;%1;201").arg(digest));
        // The raw password bytes must appear nowhere in the request body, not only not in the
        // values list.
        QVERIFY(!request.body.contains(password.toUtf8()));
        // Wait for the menu, then check that no secret reached the log.
        QTRY_VERIFY(stage.top<GrgnMenuViewController>());
        // The log may hold neither the password nor its digest in upper or lower case.
        QVERIFY(!log.contains(password));
        QVERIFY(!log.contains(digest));
        QVERIFY(!log.contains(digest.toLower()));
        QVERIFY(!log.contains(QStringLiteral("DL20150815A7")));
    }

    // The login goes out as ";"-joined lists: a typed or pasted ";" must not reach them. Only
    // the password's digest is sent, so the password keeps its ";".
    void separatorStaysOutOfTheLists_data()
    {
        // The shared `userentry` helpers supply the `key`, `typed`, `pasted` and `kept` columns,
        // with rows for the id entry tested against the password entry.
        userentry::addSeparatorColumns();
        userentry::addSeparatorRows("user id", QStringLiteral("userId"), QStringLiteral("login"));
    }
    void separatorStaysOutOfTheLists()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        QString userId = QStringLiteral("370202198801011234");
        QString password = QStringLiteral("pw");
        // Only the entry named by `key` receives the typed and pasted text through
        // `userentry::enter`. The other entry gets a plain valid value.
        for (const QString &k : {QStringLiteral("userId"), QStringLiteral("login")}) {
            QLineEdit *edit = entry(*login, k);
            if (k != key) {
                QTest::keyClicks(edit, k == QStringLiteral("userId") ? userId : password);
                continue;
            }
            userentry::enter(edit, typed, pasted);
            (k == QStringLiteral("userId") ? userId : password) = kept;
        }
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        QTRY_COMPARE(received(kFuncIdZrrLogin).size(), 1);
        // Comparing name/value pairs makes an extra ";" show up as shifted, mismatched pairs
        // rather than a single string difference.
        QCOMPARE(userentry::paired(received(kFuncIdZrrLogin).first()),
                 userentry::paired({kServIdKey, QStringLiteral("user"), QStringLiteral("pwd"), QStringLiteral("zjlx")},
                                   {kFuncIdZrrLogin, userId, upperMd5(password), QStringLiteral("201")}));
        // The entry still shows exactly the kept text after sending.
        QCOMPARE(entry(*login, key)->text(), kept);
        QTRY_VERIFY(stage.top<GrgnMenuViewController>());
    }

    void formChecksAlertAndSendNothing_data()
    {
        QTest::addColumn<QString>("typedId");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("alert");
        // Asterisks stand for the remembered id; with none remembered there is no id.
        QTest::newRow("mask without a remembered id") << QStringLiteral("ab**********cd") << QStringLiteral("pw")
                                                      << QStringLiteral("错误提示:|请输入用户名!");
        QTest::newRow("nothing typed") << QString() << QStringLiteral("pw") << QStringLiteral("错误提示:|请输入用户名!");
        QTest::newRow("no password") << QStringLiteral("370202198801011234") << QString()
                                     << QStringLiteral("错误提示:|请输入密码!");
    }
    void formChecksAlertAndSendNothing()
    {
        QFETCH(QString, typedId);
        QFETCH(QString, password);
        QFETCH(QString, alert);
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        // An empty column leaves that entry untouched.
        if (!typedId.isEmpty())
            QTest::keyClicks(entry(*login, QStringLiteral("userId")), typedId);
        if (!password.isEmpty())
            QTest::keyClicks(entry(*login, QStringLiteral("login")), password);
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        // The alert is checked without QTRY, so it must already be on screen when the tap returns.
        QCOMPARE(takeAlert(), alert);
        // A null string here means the id was never stored, because the form check stopped the
        // login before the id was remembered.
        QVERIFY(platform::UserDefaults::standard().stringForKey(kRememberKey).isNull());
        // No request was started: no overlay.
        QVERIFY(!login->HUD());
    }

    // An id remembered before ";" was refused would split the request's lists: it is not
    // offered, and no id holding ";" is sent, however it reached the form.
    void idHoldingTheSeparatorIsNeitherOfferedNorSent_data()
    {
        QTest::addColumn<QString>("remembered"); // null: nothing remembered
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("bound"); // null: the entry's value as typed
        QTest::addColumn<QString>("sent");  // null: the missing-id alert, nothing sent
        // A remembered id with ";" inside it, which would split the request's lists.
        const QString held = QStringLiteral("3702;0219880101123");
        const QString none;
        QTest::newRow("remembered, entry untouched") << held << none << none << none;
        QTest::newRow("remembered, its mask typed") << held << QStringLiteral("3702**********1123") << none << none;
        QTest::newRow("remembered, another id typed")
            << held << QStringLiteral("370202198801011234") << none << QStringLiteral("370202198801011234");
        // Here the value is bound by code through `setTextValue` instead of being typed. The
        // refusal must therefore happen when the login is sent, not only as characters are
        // entered.
        QTest::newRow("put on the entry by code") << none << none << held << none;
    }
    void idHoldingTheSeparatorIsNeitherOfferedNorSent()
    {
        QFETCH(QString, remembered);
        QFETCH(QString, typed);
        QFETCH(QString, bound);
        QFETCH(QString, sent);
        if (!remembered.isNull())
            remember(remembered);
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        QLineEdit *user = entry(*login, QStringLiteral("userId"));
        // Even when `held` is remembered the entry starts empty: an id holding ";" is not offered.
        QCOMPARE(user->text(), QString());
        // When `typed` is null, no keys are sent.
        QTest::keyClicks(user, typed);
        if (!bound.isNull())
            login->root()->elementWithKey<platform::FormEntryElement>(QStringLiteral("userId"))->setTextValue(bound);
        QTest::keyClicks(entry(*login, QStringLiteral("login")), QStringLiteral("pw"));
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));

        // A null `sent` expects the missing-id alert, no overlay, and the remember key left as it
        // was: null when nothing was remembered, `held` otherwise.
        if (sent.isNull()) {
            QCOMPARE(takeAlert(), QStringLiteral("错误提示:|请输入用户名!"));
            QVERIFY(!login->HUD());
            QCOMPARE(platform::UserDefaults::standard().stringForKey(kRememberKey), remembered);
            return;
        }
        QTRY_COMPARE(received(kFuncIdZrrLogin).size(), 1);
        QCOMPARE(userentry::paired(received(kFuncIdZrrLogin).first()),
                 userentry::paired({kServIdKey, QStringLiteral("user"), QStringLiteral("pwd"), QStringLiteral("zjlx")},
                                   {kFuncIdZrrLogin, sent, upperMd5(QStringLiteral("pw")), QStringLiteral("201")}));
        QTRY_VERIFY(stage.top<GrgnMenuViewController>());
        // After a successful send, the typed id replaces the remembered one.
        QCOMPARE(platform::UserDefaults::standard().stringForKey(kRememberKey), sent);
    }

    // Unlike the "nothing typed" row, clearing a shown mask raises no alert: the request goes out
    // with an empty user.
    void emptiedIdIsSentAndStoredAsEmpty()
    {
        remember(QStringLiteral("370202198801011234"));
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        QLineEdit *user = entry(*login, QStringLiteral("userId"));
        user->selectAll();
        QTest::keyClick(user, Qt::Key_Backspace);
        QCOMPARE(user->text(), QString());
        QTest::keyClicks(entry(*login, QStringLiteral("login")), QStringLiteral("pw"));
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        QTRY_COMPARE(received(kFuncIdZrrLogin).size(), 1);
        QCOMPARE(split(received(kFuncIdZrrLogin).first().values).at(1), QString());
        // Four parts confirm the empty user still keeps its slot. For example,
        // "zrr_login;;<digest>;201" splits into four items with item 1 empty.
        QCOMPARE(split(received(kFuncIdZrrLogin).first().values).size(), 4);
        const QString stored = platform::UserDefaults::standard().stringForKey(kRememberKey);
        // The stored value is an empty string, not null, so it is distinguishable from nothing
        // stored.
        QVERIFY(!stored.isNull());
        QCOMPARE(stored, QString());
        QTRY_VERIFY(stage.top<GrgnMenuViewController>());
    }

    void successFillsTheLoginAndShowsTheMenu()
    {
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        QTest::keyClicks(entry(*login, QStringLiteral("userId")), QStringLiteral("370202198801011234"));
        QTest::keyClicks(entry(*login, QStringLiteral("login")), QStringLiteral("pw"));
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        QTRY_VERIFY(stage.top<GrgnMenuViewController>());
        // A depth of 3 means the stage's home, the login and the menu: the menu is pushed above
        // the login, not in its place.
        QCOMPARE(stage.depth(), 3);

        const std::shared_ptr<LoginInfo> info = app()->loginInfo();
        QVERIFY(info);
        // Labelled keys of the first list, in field-key order; "LXDH" has no label.
        QCOMPARE(*info->nameArray, QStringList({QStringLiteral("姓名"), QStringLiteral("证件号码"),
                                                QStringLiteral("纳税人识别号"), QStringLiteral("性别")}));
        QCOMPARE(*info->valueArray, QStringList({QStringLiteral("张晓岚"), QStringLiteral("370202198801011234"),
                                                 QStringLiteral("370202198801011234"), QStringLiteral("男")}));
        // These fields come from values in the reply, not from the form.
        QCOMPARE(info->xm, QStringLiteral("张晓岚"));
        QCOMPARE(info->dltxid, QStringLiteral("DL20150815A7"));
        QCOMPARE(info->my, QStringLiteral("M9F3"));
        QCOMPARE(info->grsbh, QStringLiteral("370202198801011234"));
        QCOMPARE(info->sfzh, QStringLiteral("370202198801011234"));
        // The run's record never holds what the form typed.
        QVERIFY(info->userId.isNull());
        // The password and account type are not kept either.
        QVERIFY(info->password.isNull());
        QVERIFY(info->accountType.isNull());

        // Leaving the menu brings the login back, which then leaves too.
        stage.navigation->popViewControllerAnimated(false);
        // One pop takes the stage from the menu straight back to its home, because the login
        // leaves when it is shown again.
        QCOMPARE(stage.top(), stage.home.get());
    }

    void heldRecordIsReusedAndRefilled()
    {
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        // A record held from before (a page asked for the login again after the menu was gone).
        auto held = std::make_shared<LoginInfo>();
        // The held record starts with two rows and old `xm` and `dltxid` values, so it is visible
        // which fields the new reply overwrites.
        held->nameArray = QStringList{QStringLiteral("旧1"), QStringLiteral("旧2")};
        held->valueArray = QStringList{QStringLiteral("a"), QStringLiteral("b")};
        held->xm = QStringLiteral("旧名");
        held->dltxid = QStringLiteral("OLD");
        app()->setLoginInfo(held);
        // The reply variant is chosen before the tap so that the login reply uses it.
        BureauControl::setReplyVariant(kFuncIdZrrLogin, QStringLiteral("noxm"));

        QTest::keyClicks(entry(*login, QStringLiteral("userId")), QStringLiteral("370202199002023456"));
        QTest::keyClicks(entry(*login, QStringLiteral("login")), QStringLiteral("pw"));
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        QTRY_VERIFY(stage.top<GrgnMenuViewController>());
        // The same object is still held: the record is refilled in place, not replaced.
        QCOMPARE(app()->loginInfo().get(), held.get());
        // "XM" is not labelled: no row, and xm keeps what it held; "XB" is labelled but missing.
        QCOMPARE(*held->nameArray, QStringList({QStringLiteral("证件号码"), QStringLiteral("纳税人识别号"),
                                                QStringLiteral("性别")}));
        // Three rows remain, and the missing "XB" still gets one, with a value that is empty
        // rather than null.
        QCOMPARE(held->valueArray->size(), 3);
        QVERIFY(!held->valueArray->at(2).isNull());
        QCOMPARE(held->valueArray->at(2), QString());
        QCOMPARE(held->xm, QStringLiteral("旧名"));
        // `dltxid` and `grsbh` take the new reply's values while `xm` keeps the old one.
        QCOMPARE(held->dltxid, QStringLiteral("DL20150815B9"));
        QCOMPARE(held->grsbh, QStringLiteral("370202199002023456"));
    }

    // With no record held beforehand, the new record's `xm` stays null when the reply has no
    // labelled name.
    void newRecordWithoutLabelledNameHasNoXm()
    {
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        BureauControl::setReplyVariant(kFuncIdZrrLogin, QStringLiteral("noxm"));
        QTest::keyClicks(entry(*login, QStringLiteral("userId")), QStringLiteral("370202199002023456"));
        QTest::keyClicks(entry(*login, QStringLiteral("login")), QStringLiteral("pw"));
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        // Waits for the record rather than for the menu, since only the record is checked.
        QTRY_VERIFY(app()->loginInfo());
        QVERIFY(app()->loginInfo()->xm.isNull());
    }

    // A refused login shows the reply's own message. A reply with one list, or with a second list
    // that has no rows, shows the screen's incomplete-reply message.
    void unusableRepliesLeaveNoLogin_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("tip");
        QTest::newRow("refused") << QStringLiteral("refused") << QStringLiteral("用户名或密码错误");
        QTest::newRow("one list") << QStringLiteral("onelist") << GrgnLoginViewController::incompleteReplyMessage();
        QTest::newRow("second list without rows") << QStringLiteral("norows")
                                                  << GrgnLoginViewController::incompleteReplyMessage();
    }
    void unusableRepliesLeaveNoLogin()
    {
        QFETCH(QString, variant);
        QFETCH(QString, tip);
        Stage stage;
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        BureauControl::setReplyVariant(kFuncIdZrrLogin, variant);
        QTest::keyClicks(entry(*login, QStringLiteral("userId")), QStringLiteral("370202198801011234"));
        QTest::keyClicks(entry(*login, QStringLiteral("login")), QStringLiteral("pw"));
        QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
        // The tip appears as the login screen's overlay text.
        QTRY_COMPARE(hudText(*login), tip);
        QVERIFY(!app()->loginInfo());
        // No record is kept and no menu is pushed: the login stays on top.
        QCOMPARE(stage.top(), login.get());
        // The id was stored before the reply came.
        QCOMPARE(platform::UserDefaults::standard().stringForKey(kRememberKey), QStringLiteral("370202198801011234"));
    }

    // A reply still on its way when its row's stage closes (it was sent before the next row
    // resets the stand-in) must not log in the next row, whose login screen would close itself.
    void loginLeftRunningEndsWithItsStage()
    {
        QVERIFY(BureauControl::setReplyDelay(kFuncIdZrrLogin, 1000, 1));
        {
            Stage stage;
            auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
            QTest::keyClicks(entry(*login, QStringLiteral("userId")), QStringLiteral("370202198801011234"));
            QTest::keyClicks(entry(*login, QStringLiteral("login")), QStringLiteral("pw"));
            QVERIFY(tapKey(*login, QStringLiteral("loginButton")));
            // The request has been received. Leaving the block then ends the stage while its reply
            // is pending.
            QTRY_COMPARE(received(kFuncIdZrrLogin).size(), 1);
        }
        // Waits until nothing is in flight, meaning the held request has ended together with its
        // stage.
        QTRY_VERIFY(inflight::requests().isEmpty());
        QVERIFY(!app()->loginInfo());
        Stage next;
        // A new stage's login screen stays on top and keeps its id entry. A late reply logging in
        // would have closed it.
        auto login = next.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        QCOMPARE(next.top(), login.get());
        QVERIFY(entry(*login, QStringLiteral("userId")));
    }

    void backAndForgottenPassword()
    {
        Stage stage;
        // An extra screen pushed below the login lets a plain one-level back be told apart from a
        // return to the stage's root.
        stage.navigation->pushViewController(std::make_shared<HomeStandIn>(), false);
        auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
        // The forgotten-password key opens one page, which the stage records in `pages` with its
        // title and address.
        QVERIFY(tapKey(*login, QStringLiteral("forgetPassword")));
        QCOMPARE(stage.pages->size(), 1);
        QCOMPARE(stage.pages->first().title, QStringLiteral("忘记密码"));
        QCOMPARE(stage.pages->first().address, kServerBaseUrl + QStringLiteral("/grfw/pwd.html"));

        auto *back = backButton(*login);
        QVERIFY(back);
        QCOMPARE(back->text(), QStringLiteral("返回"));
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(stage.depth(), 1);
    }
};

PERSONAL_TEST_MAIN(TestPersonalLogin)
#include "tst_personal_login.moc"
