/*
 * Checks the plain data records and the session. Fresh records start null or zero, and gadget
 * properties can be set and read by name through Qt's meta-object system. Session keeps a
 * process-wide current pointer. For each record it holds, it emits a change signal only when the
 * held pointer changes.
 */
#include "model/DmObject.h"
#include "model/GrgnQueryVo.h"
#include "model/LoginInfo.h"
#include "model/NsrxxRegInfo.h"
#include "model/Session.h"
#include "model/TaxLocationObject.h"
#include "platform/ui/ViewController.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Sets a gadget's field by name, as the form kit binds them.
template<typename T>
bool writeField(T &record, const char *name, const QVariant &value)
{
    // Answers false both when the gadget has no property of that name and when writeOnGadget
    // refuses the value.
    const QMetaObject &mo = T::staticMetaObject;
    const int i = mo.indexOfProperty(name);
    return i >= 0 && mo.property(i).writeOnGadget(&record, value);
}
template<typename T>
QVariant readField(const T &record, const char *name)
{
    // An unknown name gives an invalid QVariant rather than a default value of some type.
    const QMetaObject &mo = T::staticMetaObject;
    const int i = mo.indexOfProperty(name);
    return i >= 0 ? mo.property(i).readOnGadget(&record) : QVariant();
}
} // namespace

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    void newRecordsHoldNothing()
    {
        const LoginInfo login;
        QVERIFY(login.dltxid.isNull());
        QVERIFY(!login.nameArray);
        const TaxLocationObject office;
        QCOMPARE(office.lng, 0.0f);
        QCOMPARE(office.lat, 0.0f);
        QVERIFY(!office.childArray);
        const DmObject dm;
        QVERIFY(!dm.ysxmArray);
    }

    void fieldsByName()
    {
        NsrxxRegInfo reg;
        QVERIFY(writeField(reg, "zjhm", QStringLiteral("110101199001011234")));
        QCOMPARE(reg.zjhm, QStringLiteral("110101199001011234"));
        QVERIFY(reg.yzm.isNull());

        GrgnQueryVo vo;
        QVERIFY(writeField(vo, "skssqs", QDate(2026, 1, 1)));
        QCOMPARE(readField(vo, "skssqs").toDate(), QDate(2026, 1, 1));

        TaxLocationObject office;
        QVERIFY(writeField(office, "lat", 31.5f));
        QCOMPARE(office.lat, 31.5f);
        // A write to an unknown name is reported as a failure, not ignored.
        QVERIFY(!writeField(office, "nonexistent", 1));
    }

    void emptyIsNotAbsent()
    {
        LoginInfo login;
        // Assigning empty text makes the field non-null while untouched fields stay null, so code
        // can tell a blank entry from a missing one.
        login.xm = QStringLiteral("");
        QVERIFY(!login.xm.isNull());
        QVERIFY(login.sfzh.isNull());
    }

    // The session of the run: the newest one is current, until it goes.
    void sessionIsCurrentWhileItLives()
    {
        // Nothing is current outside any Session's lifetime; the inner scope's end clears the
        // pointer again.
        QVERIFY(!Session::current());
        {
            Session session;
            QCOMPARE(Session::current(), &session);
        }
        QVERIFY(!Session::current());
    }

    // Holding another record (or none) is announced once; the same record again is not.
    void sessionAnnouncesOtherRecords()
    {
        Session session;
        QSignalSpy personal(&session, &Session::loginInfoChanged);
        QSignalSpy school(&session, &Session::nsrxxLoginInfoChanged);
        QSignalSpy map(&session, &Session::bsdtChanged);

        const auto login = std::make_shared<LoginInfo>();
        // The personal count goes as follows: the same pointer twice emits once (1), a new record
        // emits (2), nullptr emits (3), and nullptr again emits nothing. So sameness is by
        // pointer, not by content.
        session.setLoginInfo(login);
        session.setLoginInfo(login);
        QCOMPARE(session.loginInfo(), login);
        QCOMPARE(personal.count(), 1);
        session.setLoginInfo(std::make_shared<LoginInfo>());
        session.setLoginInfo(nullptr);
        session.setLoginInfo(nullptr);
        QVERIFY(!session.loginInfo());
        QCOMPARE(personal.count(), 3);

        const auto student = std::make_shared<NsrxxLoginInfo>();
        // The school record follows the same rule: set (1), same again (still 1), nullptr (2).
        session.setNsrxxLoginInfo(student);
        session.setNsrxxLoginInfo(student);
        session.setNsrxxLoginInfo(nullptr);
        QCOMPARE(school.count(), 2);

        const auto screen = std::make_shared<platform::ViewController>();
        session.setBsdt(screen);
        session.setBsdt(screen);
        QCOMPARE(session.bsdt(), screen);
        QCOMPARE(map.count(), 1);
        // The three are independent.
        QCOMPARE(personal.count(), 3);
        QCOMPARE(school.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
