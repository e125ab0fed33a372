#include "service/SecretMask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

class TestSecretMask : public QObject
{
    Q_OBJECT
private slots:
    void requestValuesByName_data()
    {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("masked");
        QTest::newRow("school login") << QStringLiteral("servId;grzjhm;GRPASSWORD;grzjlx;YHDLLX")
                                      << QStringLiteral("nsrxx_login;110;0cc175b9c0f1b6a831c399e269772661;1;01")
                                      << QStringLiteral("nsrxx_login;110;***;1;01");
        QTest::newRow("registration") << QStringLiteral("mima;remima;yzm;sjhm")
                                      << QStringLiteral("a;a;123456;139")
                                      << QStringLiteral("***;***;***;139");
        QTest::newRow("login id") << QStringLiteral("servId;grsbh;dltxid")
                                  << QStringLiteral("grsdssbmx;G1;D-42") << QStringLiteral("grsdssbmx;G1;***");
        QTest::newRow("nothing secret") << QStringLiteral("fpdm;fphm") << QStringLiteral("1;2")
                                        << QStringLiteral("1;2");
        QTest::newRow("fewer values than names") << QStringLiteral("a;password") << QStringLiteral("x")
                                                 << QStringLiteral("x");
    }

    void requestValuesByName()
    {
        QFETCH(QString, params);
        QFETCH(QString, values);
        QFETCH(QString, masked);
        const auto request = PmpRequestMessage::builder().setFuncId(QStringLiteral("f")).setParams(params)
                                 .setValues(values).build();
        QVERIFY(request);
        const PmpRequestMessage result = SecretMask::maskedRequest(*request);
        QCOMPARE(result.values(), masked);
        QCOMPARE(result.params(), params);
        QCOMPARE(result.funcId(), QStringLiteral("f"));
    }

    void jsonAtAnyDepth()
    {
        const QJsonDocument doc = QJsonDocument::fromJson(R"({"MESSAGEINFO":{"RTNCODE":"00",
            "DTAILINFO":{"DLXX":[{"DLTXID":"D1","MY":"m"}],"XSSX_DLXX":"DLTXID;MY"}}})");
        const QJsonObject masked = SecretMask::maskedJson(doc.object()).toObject();
        const QJsonObject detail = masked.value(QStringLiteral("MESSAGEINFO")).toObject()
                                       .value(QStringLiteral("DTAILINFO")).toObject();
        const QJsonObject row = detail.value(QStringLiteral("DLXX")).toArray().at(0).toObject();
        QCOMPARE(row.value(QStringLiteral("DLTXID")).toString(), SecretMask::kMask);
        QCOMPARE(row.value(QStringLiteral("MY")).toString(), SecretMask::kMask);
        // Key texts that merely mention a secret key stay readable.
        QCOMPARE(detail.value(QStringLiteral("XSSX_DLXX")).toString(), QStringLiteral("DLTXID;MY"));
    }
};

QTEST_GUILESS_MAIN(TestSecretMask)
#include "tst_secretmask.moc"
