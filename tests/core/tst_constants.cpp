// Shared constants read by globals of other files while the program starts.
#include "model/NsrxxFuncIds.h"
#include "model/ReplyReaders.h"
#include "service/Constants.h"

#include <QtTest>

namespace {
// Set up before main, in whatever order the linker put the files; this file comes first.
const QString gLogin = kFuncIdNsrxxLogin;
const QString gServiceUrl = kServiceUrl;
const QString gListName = kSchoolListName;
const QStringList gSchoolIds = NsrxxFuncIds::kAll;
} // namespace

class TestConstants : public QObject
{
    Q_OBJECT
private slots:
    void copiesMadeAtStartHoldTheValues()
    {
        QCOMPARE(gLogin, QStringLiteral("nsrxx_login"));
        QVERIFY(gServiceUrl.startsWith(QLatin1String("https://")));
        QVERIFY(gServiceUrl.endsWith(QLatin1String("/app/service.html")));
        QCOMPARE(gListName, QStringLiteral("MSGLIST0"));
        QCOMPARE(gSchoolIds, QStringList({QStringLiteral("dxssp_nsrxx"), QStringLiteral("nsrxx_login"),
                                          QStringLiteral("nsrxxxyzc"), QStringLiteral("nsrxxkcxxlist"),
                                          QStringLiteral("nsrxxkcxxmx"), QStringLiteral("nsrxxkjxxlist"),
                                          QStringLiteral("nsrxxkjxxmx"), QStringLiteral("nsrxx_xybm"),
                                          QStringLiteral("nsrxx_bmyykc")}));
    }
};

QTEST_GUILESS_MAIN(TestConstants)
#include "tst_constants.moc"
