/*
 * Tests the student registration form: asking for an SMS code, checking the entries in order, and
 * sending the registration. Each slot starts from a fresh state with the form shown on a new
 * Stage. The code and its id come from the SMS reply and are checked against what the user types
 * before the registration goes out. requestCode waits until a reply is handled. The tests read the
 * sent parameter lists from BureauControl and the notices from the front alert, and check that
 * codes, password and digest stay out of the log.
 */
#include "SchoolFixture.h"

#include "common/LogCapture.h"
#include "common/UserEntry.h"
#include "screens/school/NsrxxMenuViewController.h"
#include "screens/school/NsrxxRegViewController.h"
#include "base/Md5.h"

using namespace schooltest;

namespace {

// Function ids of the SMS-code request and the registration request, as recorded by BureauControl.
const QString kSmsCodeId = QStringLiteral("dxssp_nsrxx");
const QString kRegisterId = QStringLiteral("nsrxxxyzc");
// Eleven characters, the length the form requires before it asks for a code.
const QString kMobile = QStringLiteral("13800000001");
const QString kDocument = QStringLiteral("370202199001011234");
const QString kPassword = QStringLiteral("Pa55word");

} // namespace

class TestSchoolReg : public QObject
{
    Q_OBJECT

    std::unique_ptr<Stage> m_stage;
    std::shared_ptr<NsrxxRegViewController> m_reg;

    // Asks for the SMS code and waits for its reply to be handled.
    void requestCode(int expectedRequests = 1)
    {
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendjym")));
        // expectedRequests counts every SMS request since reset, so the second request in a test
        // passes 2.
        QTRY_COMPARE(BureauControl::requests(kSmsCodeId).size(), expectedRequests);
        // A HUD that has left indeterminate mode means the reply was handled and the code stored.
        QTRY_VERIFY(m_reg->HUD() && m_reg->HUD()->mode() != platform::ProgressHUD::Mode::Indeterminate);
    }

    // Fills everything but the mobile number; callers type that first because requestCode needs
    // it.
    void fillForm(const QString &code)
    {
        QVERIFY(typeInto(*m_reg, QStringLiteral("login"), kDocument));
        QVERIFY(typeInto(*m_reg, QStringLiteral("password"), kPassword));
        QVERIFY(typeInto(*m_reg, QStringLiteral("repassword"), kPassword));
        QVERIFY(typeInto(*m_reg, QStringLiteral("yzm"), code));
    }

    void expectNotice(const QString &message)
    {
        QTRY_VERIFY(frontAlert());
        QCOMPARE(frontAlert()->title(), QStringLiteral(""));
        QCOMPARE(frontAlert()->message(), message);
        // Every notice has an empty title and a single OK button.
        QCOMPARE(frontAlert()->buttonTitles(), QStringList{QStringLiteral("确定")});
    }

private slots:
    void initTestCase() { QVERIFY(BureauControl::available()); }

    void init()
    {
        resetState();
        m_stage = std::make_unique<Stage>();
        m_reg = m_stage->show<NsrxxRegViewController>(QStringLiteral("nsrxxregform"));
        QVERIFY(m_reg);
    }

    void cleanup()
    {
        dismissAlerts();
        m_reg.reset();
        m_stage.reset();
    }

    void shortMobileNumberSendsNothing()
    {
        // Ten characters: nothing is sent, with no overlay and no alert.
        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), QStringLiteral("1380000000")));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendjym")));
        QVERIFY(!hasOverlay(*m_reg));
        QVERIFY(platform::AlertView::visibleAlerts().isEmpty());
    }

    void elevenCharactersRequestTheCode()
    {
        LogCapture log;
        // Only the length is checked, so an 11-character value ending in a letter still goes out.
        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), QStringLiteral("1380000000a")));
        requestCode();
        const BureauControl::ServiceRequest request = BureauControl::requests(kSmsCodeId).first();
        QCOMPARE(request.params, QStringLiteral("dxlb;dhhm;fssj;dxnr;suspend;xyxh;xmm"));
        // Unset fields go out as the text "null" and suspend as "0"; seven values in all.
        QCOMPARE(request.values, QStringLiteral("nsrxx_xyzc;1380000000a;null;null;0;null;null"));
        QVERIFY(log.contains(QStringLiteral("valueArray count 7")));
        // The code travels in the reply; the log only ever shows it masked.
        QVERIFY(log.contains(QStringLiteral("jym ***")));
        // 527146 is the code in the default SMS reply.
        QVERIFY(!log.lines().join(QLatin1Char('\n')).contains(QStringLiteral("527146")));
        QVERIFY(platform::AlertView::visibleAlerts().isEmpty());
    }

    void noCodeReceivedIsAWrongCode()
    {
        // The typed code matches the default reply, but no code was ever requested, so it is
        // rejected.
        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), kMobile));
        fillForm(QStringLiteral("527146"));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        expectNotice(QStringLiteral("验证码错误"));
        QVERIFY(!hasOverlay(*m_reg));
    }

    // Both requests go out as ";"-joined lists: a typed or pasted ";" must not reach them. Only
    // the password's digest is sent, so the two password entries keep their ";".
    void separatorStaysOutOfTheLists_data()
    {
        // "password" stands for both password entries.
        userentry::addSeparatorColumns();
        const QString none;
        const QString mobile = QStringLiteral("sjhm");
        // Columns: key, typed, pasted, kept. A typed ";" is dropped wherever it falls, and a paste
        // containing ";" is refused whole: with ";2" pasted, the field keeps only the 11 typed
        // digits. A paste without ";" is appended.
        QTest::newRow("mobile, typed") << mobile << QStringLiteral("1380000;0001") << none << kMobile;
        QTest::newRow("mobile, typed last") << mobile << QStringLiteral("13800000001;") << none << kMobile;
        QTest::newRow("mobile, pasted") << mobile << kMobile << QStringLiteral(";2") << kMobile;
        QTest::newRow("mobile, pasted without")
            << mobile << QStringLiteral("1380000") << QStringLiteral("0001") << kMobile;
        userentry::addSeparatorRows("document", QStringLiteral("login"), QStringLiteral("password"));
    }

    void separatorStaysOutOfTheLists()
    {
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        const auto fill = [&](const QString &k, const QString &plain) {
            // Both password entries map to the "password" row, so the one under test gets the
            // special entry twice.
            const QString own = k == QStringLiteral("repassword") ? QStringLiteral("password") : k;
            if (own != key)
                return typeInto(*m_reg, k, plain);
            platform::FormRowWidget *row = rowOf(*m_reg, k);
            if (!row || !row->lineEdit())
                return false;
            userentry::enter(row->lineEdit(), typed, pasted);
            return true;
        };
        // The expected sent value is the kept text for the field under test and the plain constant
        // for the others.
        const QString mobile = key == QStringLiteral("sjhm") ? kept : kMobile;
        const QString document = key == QStringLiteral("login") ? kept : kDocument;
        const QString password = key == QStringLiteral("password") ? kept : kPassword;

        QVERIFY(fill(QStringLiteral("sjhm"), kMobile));
        requestCode();
        QCOMPARE(userentry::paired(BureauControl::requests(kSmsCodeId).first()),
                 userentry::paired(
                     {QStringLiteral("dxlb"), QStringLiteral("dhhm"), QStringLiteral("fssj"), QStringLiteral("dxnr"),
                      QStringLiteral("suspend"), QStringLiteral("xyxh"), QStringLiteral("xmm")},
                     {QStringLiteral("nsrxx_xyzc"), mobile, QStringLiteral("null"), QStringLiteral("null"),
                      QStringLiteral("0"), QStringLiteral("null"), QStringLiteral("null")}));

        QVERIFY(fill(QStringLiteral("login"), kDocument));
        QVERIFY(fill(QStringLiteral("password"), kPassword));
        QVERIFY(fill(QStringLiteral("repassword"), kPassword));
        QVERIFY(typeInto(*m_reg, QStringLiteral("yzm"), QStringLiteral("527146")));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        QTRY_COMPARE(BureauControl::requests(kRegisterId).size(), 1);
        QCOMPARE(userentry::paired(BureauControl::requests(kRegisterId).first()),
                 userentry::paired({QStringLiteral("jym"), QStringLiteral("dxid"), QStringLiteral("dlmm"),
                                    QStringLiteral("sjhm"), QStringLiteral("zjhm"), QStringLiteral("zjlx")},
                                   {QStringLiteral("527146"), QStringLiteral("DX20150815001"), md5Encrypt(password),
                                    mobile, document, QStringLiteral("201")}));
        // The entry itself shows the kept text, so what is displayed and what is sent agree.
        QCOMPARE(rowOf(*m_reg, key)->lineEdit()->text(), kept);
        expectNotice(QStringLiteral("注册成功"));
    }

    void checksComeInOrder_data()
    {
        // Null leaves the entry untouched and "" empties it through emptyEntry; the two are
        // handled apart.
        QTest::addColumn<QString>("mobile");     // null: untouched, "": emptied
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeated");
        QTest::addColumn<QString>("message");
        const QString untouched;
        const QString emptied = QStringLiteral("");
        QTest::newRow("mobile untouched") << untouched << kDocument << kPassword << kPassword
                                          << QStringLiteral("手机号码不能为空");
        QTest::newRow("mobile emptied") << emptied << kDocument << kPassword << kPassword
                                        << QStringLiteral("手机号码不能为空");
        QTest::newRow("document untouched") << kMobile << untouched << kPassword << kPassword
                                            << QStringLiteral("证件号码不能为空");
        QTest::newRow("document emptied") << kMobile << emptied << kPassword << kPassword
                                          << QStringLiteral("证件号码不能为空");
        // Both passwords untouched still count as a mismatch, while both emptied pass the check,
        // as emptyPasswordsPassAndSendTheirDigest shows.
        QTest::newRow("passwords untouched") << kMobile << kDocument << untouched << untouched
                                             << QStringLiteral("密码和确认密码不一致");
        QTest::newRow("repeat untouched") << kMobile << kDocument << kPassword << untouched
                                          << QStringLiteral("密码和确认密码不一致");
        QTest::newRow("passwords differ") << kMobile << kDocument << kPassword << QStringLiteral("pa55word")
                                          << QStringLiteral("密码和确认密码不一致");
        // Checks run mobile, then document, then passwords, before any code check; the first
        // failing one is reported.
        QTest::newRow("all missing: mobile first") << untouched << untouched << untouched << untouched
                                                   << QStringLiteral("手机号码不能为空");
    }

    void checksComeInOrder()
    {
        QFETCH(QString, mobile);
        QFETCH(QString, document);
        QFETCH(QString, password);
        QFETCH(QString, repeated);
        QFETCH(QString, message);
        const QList<QPair<QString, QString>> fields{{QStringLiteral("sjhm"), mobile},
                                                    {QStringLiteral("login"), document},
                                                    {QStringLiteral("password"), password},
                                                    {QStringLiteral("repassword"), repeated}};
        for (const auto &[key, text] : fields) {
            if (text.isNull())
                continue;
            if (text.isEmpty())
                QVERIFY(emptyEntry(*m_reg, key));
            else
                QVERIFY(typeInto(*m_reg, key, text));
        }
        // No code was requested, and no overlay appears because the form stops before sending
        // anything.
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        expectNotice(message);
        QVERIFY(!hasOverlay(*m_reg));
    }

    void theSecondCodeWins()
    {
        LogCapture log;
        // The "tworows" reply carries two codes; only the second code and its id count.
        QVERIFY(BureauControl::setReplyVariant(kSmsCodeId, QStringLiteral("tworows")));
        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), kMobile));
        requestCode();
        fillForm(QStringLiteral("111111"));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        expectNotice(QStringLiteral("验证码错误"));
        dismissAlerts();

        QVERIFY(m_reg->root()->elementWithKey<platform::FormEntryElement>(QStringLiteral("yzm")));
        // Cleared first so typing replaces the rejected code instead of appending to it.
        m_reg->root()->elementWithKey<platform::FormEntryElement>(QStringLiteral("yzm"))->setTextValue(QString());
        QVERIFY(typeInto(*m_reg, QStringLiteral("yzm"), QStringLiteral("222222")));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        QTRY_COMPARE(BureauControl::requests(kRegisterId).size(), 1);
        const BureauControl::ServiceRequest request = BureauControl::requests(kRegisterId).first();
        QCOMPARE(request.params, QStringLiteral("jym;dxid;dlmm;sjhm;zjhm;zjlx"));
        // DX20150815012 is the second row's id, sent with the second code and the lower-case
        // digest.
        QCOMPARE(split(request.values), (QStringList{QStringLiteral("222222"), QStringLiteral("DX20150815012"),
                                                     md5Encrypt(kPassword).toLower(), kMobile, kDocument,
                                                     QStringLiteral("201")}));

        // Neither code, nor the password or its digest, is ever written out in the clear.
        QTRY_VERIFY(m_reg->HUD() && m_reg->HUD()->mode() != platform::ProgressHUD::Mode::Indeterminate);
        QVERIFY(log.contains(QStringLiteral("funcid ")));
        const QString all = log.lines().join(QLatin1Char('\n'));
        for (const QString &secret : {QStringLiteral("111111"), QStringLiteral("222222"), kPassword,
                                      md5Encrypt(kPassword)})
            QVERIFY2(!all.contains(secret), qPrintable(secret));
    }

    void aReplyWithoutRowsKeepsTheCode()
    {
        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), kMobile));
        requestCode();
        // The second reply has no rows, so the first code and id stay in use and no alert appears.
        QVERIFY(BureauControl::setReplyVariant(kSmsCodeId, QStringLiteral("none")));
        requestCode(2);
        QVERIFY(platform::AlertView::visibleAlerts().isEmpty());
        fillForm(QStringLiteral("527146"));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        QTRY_COMPARE(BureauControl::requests(kRegisterId).size(), 1);
        QCOMPARE(split(BureauControl::requests(kRegisterId).first().values).mid(0, 2),
                 (QStringList{QStringLiteral("527146"), QStringLiteral("DX20150815001")}));
        expectNotice(QStringLiteral("注册成功"));
    }

    void theCodeComparisonMindsLetterCase()
    {
        BureauControl::Reply reply;
        // The reply's code is lower case; the same letters in upper case are rejected.
        reply.businessContent = QStringLiteral(
            R"({"MESSAGEINFO":{"RTNCODE":"00","MESSAGELIST":[{"YZM":"ab12cd","YZMOBJID":"DX9"}]}})");
        QVERIFY(BureauControl::setReply(kSmsCodeId, reply));
        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), kMobile));
        requestCode();
        fillForm(QStringLiteral("AB12CD"));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        expectNotice(QStringLiteral("验证码错误"));
    }

    void emptyPasswordsPassAndSendTheirDigest()
    {
        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), kMobile));
        requestCode();
        QVERIFY(typeInto(*m_reg, QStringLiteral("login"), kDocument));
        QVERIFY(emptyEntry(*m_reg, QStringLiteral("password")));
        QVERIFY(emptyEntry(*m_reg, QStringLiteral("repassword")));
        QVERIFY(typeInto(*m_reg, QStringLiteral("yzm"), QStringLiteral("527146")));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        QTRY_COMPARE(BureauControl::requests(kRegisterId).size(), 1);
        QCOMPARE(split(BureauControl::requests(kRegisterId).first().values).at(2),
                 QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
        expectNotice(QStringLiteral("注册成功"));
    }

    void aRefusedRegistrationStays()
    {
        // A refused registration shows the service's notice and keeps the form on top with its
        // entries intact.
        QVERIFY(BureauControl::setReplyVariant(kRegisterId, QStringLiteral("refused")));
        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), kMobile));
        requestCode();
        fillForm(QStringLiteral("527146"));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        expectNotice(QStringLiteral("该证件号码已注册"));
        QCOMPARE(m_stage->top(), static_cast<platform::ViewController *>(m_reg.get()));
        QCOMPARE(m_reg->root()->elementWithKey<platform::FormEntryElement>(QStringLiteral("login"))->textValue(),
                 kDocument);
    }

    void successReturnsToTheMenuWithTheNoticeInFront()
    {
        // Opened from the menu, as the user does.
        m_stage->navigation->popViewControllerAnimated(false);
        m_reg.reset();
        auto menu = m_stage->show<NsrxxMenuViewController>(QStringLiteral("nsrxxmenuform"));
        QVERIFY(menu);
        QVERIFY(tapKey(*menu, QStringLiteral("xyzc")));
        QTRY_VERIFY(m_stage->top<NsrxxRegViewController>());
        // Taken from the navigation stack so cleanup releases this form like the others.
        m_reg = std::dynamic_pointer_cast<NsrxxRegViewController>(m_stage->navigation->viewControllers().last());
        QVERIFY(m_reg);

        QVERIFY(typeInto(*m_reg, QStringLiteral("sjhm"), kMobile));
        requestCode();
        fillForm(QStringLiteral("527146"));
        QVERIFY(tapKey(*m_reg, QStringLiteral("sendreg")));
        expectNotice(QStringLiteral("注册成功"));
        QTRY_COMPARE(m_stage->top(), static_cast<platform::ViewController *>(menu.get()));
        // After returning to the menu, the success notice is still the front alert.
        QCOMPARE(frontAlert()->message(), QStringLiteral("注册成功"));
    }
};

SCHOOL_TEST_MAIN(TestSchoolReg)
#include "tst_school_reg.moc"
