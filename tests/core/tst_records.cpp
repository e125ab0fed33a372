#include "model/DmObject.h"
#include "model/GrgnQueryVo.h"
#include "model/LoginInfo.h"
#include "model/NsrxxRegInfo.h"
#include "model/TaxLocationObject.h"

#include <QMetaProperty>
#include <QtTest>

namespace {
// Sets a gadget's field by name, as the form kit binds them.
template<typename T>
bool writeField(T &record, const char *name, const QVariant &value)
{
    const QMetaObject &mo = T::staticMetaObject;
    const int i = mo.indexOfProperty(name);
    return i >= 0 && mo.property(i).writeOnGadget(&record, value);
}
template<typename T>
QVariant readField(const T &record, const char *name)
{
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
        QVERIFY(!writeField(office, "nonexistent", 1));
    }

    void emptyIsNotAbsent()
    {
        LoginInfo login;
        login.xm = QStringLiteral("");
        QVERIFY(!login.xm.isNull());
        QVERIFY(login.sfzh.isNull());
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
