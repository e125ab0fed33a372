// The personal login, the school login and the school registration run against the stand-in
// with one log capture: no password, no password digest (either case), no verification code
// and no login identifier reaches the log in the clear, and identity-card and taxpayer numbers
// show only their first four characters. The secrets and numbers the stand-in hands out are
// read from its own replies, so the test follows its fixtures.
#include "InvoiceDriver.h"
#include "common/LogCapture.h"
#include "personal/PersonalFixture.h"
#include "school/SchoolFixture.h"

#include "app/FormScreens.h"
#include "model/ReplyReaders.h"
#include "screens/personal/GrgnLoginViewController.h"
#include "screens/personal/GrgnMenuViewController.h"
#include "screens/personal/GrgnMxQueryViewController.h"
#include "service/SecretMask.h"
#include "screens/school/NsrxxLoginViewController.h"
#include "screens/school/NsrxxRegViewController.h"
#include "base/Md5.h"

#include <QLineEdit>

namespace {
const QString kPersonalPassword = QStringLiteral("Gr-Pass-2015");
const QString kSchoolPassword = QStringLiteral("Xy-Pass-2015");
const QString kRegisteredPassword = QStringLiteral("Zc-Pass-2015");

BusinessReply standInReply(const QString &name)
{
    QFile file(qEnvironmentVariable("LQ_SOURCE_DIR") + QStringLiteral("/tools/bureau/fixtures/service/") + name);
    return BusinessReply::fromContent(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
}
} // namespace

class TestSecrets : public QObject
{
    Q_OBJECT
private:
    // An invoice query whose reply carries `content`, once the reply is in the log: none of
    // `secrets` is there.
    static void queryLeavesOutOfTheLog(const QString &content, const QStringList &secrets, LogCapture &log)
    {
        QVERIFY(BureauControl::setReplyBusinessContent(kFuncIdNsrfpcy, content, 1));
        InvoiceDriver invoice;
        invoice.query();
        QTRY_VERIFY(log.contains(QStringLiteral("child handleResponseMessage bussinessContent:")));
        QCOMPARE(BureauControl::requests(kFuncIdNsrfpcy).size(), 1);
        const QString all = log.lines().join(QLatin1Char('\n'));
        for (const QString &secret : secrets)
            QVERIFY2(!all.contains(secret), qPrintable(QStringLiteral("in the log: ") + secret));
    }

private slots:
    void initTestCase() { QVERIFY(BureauControl::available()); }

    void noSecretInTheLog()
    {
        const BusinessReply personalReply = standInReply(QStringLiteral("zrr_login.json"));
        const BusinessReply schoolReply = standInReply(QStringLiteral("nsrxx_login.json"));
        const BusinessReply codeReply = standInReply(QStringLiteral("dxssp_nsrxx.json"));
        const QString personalId = personalReply.detail().listAt(1).row(0).value(QStringLiteral("DLTXID"));
        const QString schoolId = schoolReply.detail().schoolList().row(0).value(QStringLiteral("DLTXID"));
        // The personal login's key, which the reply hands out beside the identifier.
        const QString personalKey = personalReply.detail().listAt(1).row(0).value(QStringLiteral("MY"));
        QVERIFY(codeReply.smsCode());
        const QString code = codeReply.smsCode()->yzm;
        QVERIFY(!personalId.isEmpty() && !schoolId.isEmpty() && !code.isEmpty() && !personalKey.isEmpty());

        LogCapture log;
        personaltest::resetState();
        schooltest::resetState();

        // The personal login, up to its menu.
        {
            personaltest::Stage stage;
            auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
            QVERIFY(login);
            QTest::keyClicks(login->view()->findChild<QLineEdit *>(QStringLiteral("userId")),
                             QStringLiteral("370202198801011234"));
            QTest::keyClicks(login->view()->findChild<QLineEdit *>(QStringLiteral("login")), kPersonalPassword);
            QVERIFY(personaltest::tapKey(*login, QStringLiteral("loginButton")));
            QTRY_VERIFY(stage.top<GrgnMenuViewController>());
            QCOMPARE(TAVOAppDelegate::shared()->loginInfo()->dltxid, personalId);
        }
        // The school login, back to the home screen.
        {
            schooltest::Stage stage;
            auto login = stage.show<NsrxxLoginViewController>(QStringLiteral("nsrxxloginform"));
            QVERIFY(login);
            QVERIFY(schooltest::typeInto(*login, QStringLiteral("login"), QStringLiteral("370202199001011234")));
            QVERIFY(schooltest::typeInto(*login, QStringLiteral("password"), kSchoolPassword));
            QVERIFY(schooltest::tapKey(*login, QStringLiteral("loginButton")));
            QTRY_VERIFY(TAVOAppDelegate::shared()->nsrxxLoginInfo());
            QCOMPARE(TAVOAppDelegate::shared()->nsrxxLoginInfo()->dltxid, schoolId);
            QTRY_COMPARE(stage.top(), static_cast<platform::ViewController *>(stage.home.get()));
        }
        // The registration: the SMS code, then the form with that code.
        {
            schooltest::Stage stage;
            auto reg = stage.show<NsrxxRegViewController>(QStringLiteral("nsrxxregform"));
            QVERIFY(reg);
            QVERIFY(schooltest::typeInto(*reg, QStringLiteral("sjhm"), QStringLiteral("13800000001")));
            QVERIFY(schooltest::tapKey(*reg, QStringLiteral("sendjym")));
            QTRY_COMPARE(BureauControl::requests(QStringLiteral("dxssp_nsrxx")).size(), 1);
            QTRY_VERIFY(reg->HUD() && reg->HUD()->mode() != platform::ProgressHUD::Mode::Indeterminate);
            QVERIFY(schooltest::typeInto(*reg, QStringLiteral("login"), QStringLiteral("370202199001011234")));
            QVERIFY(schooltest::typeInto(*reg, QStringLiteral("password"), kRegisteredPassword));
            QVERIFY(schooltest::typeInto(*reg, QStringLiteral("repassword"), kRegisteredPassword));
            QVERIFY(schooltest::typeInto(*reg, QStringLiteral("yzm"), code));
            QVERIFY(schooltest::tapKey(*reg, QStringLiteral("sendreg")));
            QTRY_COMPARE(BureauControl::requests(QStringLiteral("nsrxxxyzc")).size(), 1);
            QTRY_VERIFY(schooltest::frontAlert());
            QCOMPARE(schooltest::frontAlert()->message(), QStringLiteral("注册成功"));
            schooltest::dismissAlerts();
        }

        // Each secret did cross the wire, so its absence from the log means something.
        QStringList bodies;
        for (const BureauControl::ServiceRequest &request : BureauControl::requests())
            bodies << request.values;
        const QString wire = bodies.join(QLatin1Char('\n'));
        QStringList secrets{kPersonalPassword, kSchoolPassword, kRegisteredPassword, code, personalId, schoolId,
                            personalKey};
        for (const QString &password : {kPersonalPassword, kSchoolPassword, kRegisteredPassword}) {
            const QString digest = md5Encrypt(password);
            QVERIFY2(wire.contains(digest, Qt::CaseInsensitive), qPrintable(password));
            secrets << digest.toLower() << digest.toUpper();
        }
        const QString all = log.lines().join(QLatin1Char('\n'));
        QVERIFY(log.lines().size() > 10);
        for (const QString &secret : std::as_const(secrets))
            QVERIFY2(!all.contains(secret, Qt::CaseSensitive), qPrintable(QStringLiteral("in the log: ") + secret));
    }

    void idNumbersShowOnlyTheirFirstCharacters()
    {
        const BusinessReply personalReply = standInReply(QStringLiteral("zrr_login.json"));
        const BusinessReply schoolReply = standInReply(QStringLiteral("nsrxx_login.json"));
        const ReplyRow person = personalReply.detail().listAt(0).row(0);
        const QString typedPersonalId = QStringLiteral("370202198801011234");
        const QString typedSchoolId = QStringLiteral("370202199001011234");
        // The reply's numbers; the test's typed ids are among them, so the reply is where both show.
        const QStringList numbers{typedPersonalId, typedSchoolId, person.value(QStringLiteral("SFZH")),
                                  person.value(QStringLiteral("GRSBH")),
                                  schoolReply.detail().schoolList().row(0).value(QStringLiteral("ZJHM"))};
        for (const QString &number : numbers)
            QVERIFY2(number.size() == 18, qPrintable(number));

        LogCapture log;
        personaltest::resetState();
        schooltest::resetState();

        // The personal login, its menu and one query whose reply names the taxpayer again.
        {
            QFile declarations(qEnvironmentVariable("LQ_SOURCE_DIR")
                               + QStringLiteral("/tools/bureau/fixtures/service/grsdssbmx.json"));
            QVERIFY(declarations.open(QIODevice::ReadOnly));
            QString content = QString::fromUtf8(declarations.readAll());
            const QString name = QStringLiteral("\"NSRMC\": \"张晓岚\",");
            QVERIFY(content.contains(name));
            content.replace(name, name + QStringLiteral(" \"GRSBH\": \"%1\",").arg(person.value(QStringLiteral("GRSBH"))));
            QVERIFY(BureauControl::setReplyBusinessContent(kFuncIdGrsdssbmx, content));

            personaltest::Stage stage;
            auto login = stage.show<GrgnLoginViewController>(QStringLiteral("grloginform"));
            QVERIFY(login);
            QTest::keyClicks(login->view()->findChild<QLineEdit *>(QStringLiteral("userId")), typedPersonalId);
            QTest::keyClicks(login->view()->findChild<QLineEdit *>(QStringLiteral("login")), kPersonalPassword);
            QVERIFY(personaltest::tapKey(*login, QStringLiteral("loginButton")));
            QTRY_VERIFY(stage.top<GrgnMenuViewController>());
            QVERIFY(personaltest::tapKey(*stage.top<GrgnMenuViewController>(), QStringLiteral("grmxsb")));
            auto *criteria = stage.top<GrgnMxQueryViewController>();
            QVERIFY(criteria);
            QVERIFY(personaltest::tapKey(*criteria, QStringLiteral("queryButton")));
            QTRY_VERIFY(log.contains(QStringLiteral("GrgnMxQueryViewController handleResponseMessage")));
        }
        // The school login.
        {
            schooltest::Stage stage;
            auto login = stage.show<NsrxxLoginViewController>(QStringLiteral("nsrxxloginform"));
            QVERIFY(login);
            QVERIFY(schooltest::typeInto(*login, QStringLiteral("login"), typedSchoolId));
            QVERIFY(schooltest::typeInto(*login, QStringLiteral("password"), kSchoolPassword));
            QVERIFY(schooltest::tapKey(*login, QStringLiteral("loginButton")));
            QTRY_VERIFY(TAVOAppDelegate::shared()->nsrxxLoginInfo());
            QTRY_COMPARE(stage.top(), static_cast<platform::ViewController *>(stage.home.get()));
        }

        // The numbers did cross the wire and reach the log lines, masked.
        QStringList bodies;
        for (const BureauControl::ServiceRequest &request : BureauControl::requests())
            bodies << request.values;
        const QString wire = bodies.join(QLatin1Char('\n'));
        QVERIFY(wire.contains(typedPersonalId) && wire.contains(typedSchoolId));
        const QString all = log.lines().join(QLatin1Char('\n'));
        for (const QString &number : numbers) {
            QVERIFY2(!all.contains(number), qPrintable(QStringLiteral("in the log: ") + number));
            QVERIFY2(all.contains(SecretMask::maskedIdNumber(number)), qPrintable(number));
        }
        // Each kind of line that carried a number still reads as before, the number masked.
        for (const QString &line : {QStringLiteral("returb jsonData"),
                                    QStringLiteral("GrgnMxQueryViewController handleResponseMessage bussinessContent")}) {
            QVERIFY2(!log.lines().filter(line).filter(QStringLiteral("3702**********")).isEmpty(), qPrintable(line));
        }
    }

    // A reply that is not JSON reaches the log as text: a broken or hostile server's text keeps
    // no secret and no id number in the clear.
    void replyThatIsNotJsonKeepsItsSecretsOut()
    {
        const QString content = QStringLiteral("\"upstream error {\"DLTXID\":\"DL-7Q2M\",\"RTNMSG\":\"id "
                                               "370202198801011234 \"SFZH\":[\"370202199001011234\"]\"}");
        LogCapture log;
        queryLeavesOutOfTheLog(
            content,
            {QStringLiteral("DL-7Q2M"), QStringLiteral("370202198801011234"), QStringLiteral("370202199001011234")},
            log);
        QVERIFY(log.contains(QStringLiteral("{\"DLTXID\":\"***\"")));
        QVERIFY(log.contains(QStringLiteral("\"SFZH\":[\"3702**********1234\"]")));
    }

    // A cut reply whose id lists, nested round a long string, take what the masker may spend on
    // its text: the taxpayer number after them is still kept out of the log.
    void cutReplyWithNestedIdListsKeepsTheNumbersAfterThemOut()
    {
        const QString content = QStringLiteral("{\"ROWS\":[") + QStringLiteral("{\"SFZH\":[").repeated(6) + u'"'
            + QString(2000, u'x') + u'"' + QStringLiteral("]}").repeated(6)
            + QStringLiteral(",{\"GRSBH\":[\"91370200MA3C4T2X1Q\"],\"SFZH\":\"370202198801011234\"}");
        QVERIFY(BureauControl::reset());
        LogCapture log;
        queryLeavesOutOfTheLog(content, {QStringLiteral("91370200MA3C4T2X1Q"), QStringLiteral("370202198801011234")},
                               log);
        QVERIFY(log.contains(QStringLiteral("bussinessContent:{\"ROWS\":[{\"SFZH\":[")));
    }
};

int main(int argc, char **argv)
{
    platform::Application application(argc, argv);
    application.setDelegate(std::make_unique<TAVOAppDelegate>());
    registerFormScreens();
    TestSecrets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_secrets.moc"
