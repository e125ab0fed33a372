/*
 * Checks small helper functions against fixed expected values, most of them table-driven: each
 * _data function adds named rows, and its partner fetches one row per run. The device rows set a
 * process-wide screen profile through Screen. Cleanup puts a default profile back after every test
 * function, so later tests never see it.
 */
#include "platform/ui/Screen.h"
#include "model/ColorUtils.h"
#include "base/DeviceInfo.h"
#include "base/ImageUtils.h"
#include "base/Md5.h"
#include "base/TavoCommonLayoutUtils.h"
#include "base/TextFiledObject.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using platform::DeviceProfile;
using platform::Screen;
using platform::UserInterfaceIdiom;

class TestHelpers : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { Screen::setProfile(DeviceProfile{}); }

    // The opaque rows all spell 42 8b ca, which is red 66, green 139, blue 202. The prefixes 0x
    // and # are accepted, but only in that order, and so is surrounding white space. Short forms,
    // wrong lengths, empty text and null text are expected to give a colour with alpha 0.
    void colour_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opaque");
        QTest::newRow("plain") << QStringLiteral("428bca") << true;
        QTest::newRow("hash") << QStringLiteral("#428bca") << true;
        QTest::newRow("0x upper") << QStringLiteral("0X428BCA") << true;
        QTest::newRow("0x lower") << QStringLiteral("0x428bca") << true;
        QTest::newRow("0x then hash") << QStringLiteral("0x#428bca") << true;
        QTest::newRow("white space around") << QStringLiteral(" 428bca\n") << true;
        QTest::newRow("hash then 0x") << QStringLiteral("#0X428bca") << false;
        QTest::newRow("short form") << QStringLiteral("#4bc") << false;
        QTest::newRow("empty") << QStringLiteral("") << false;
        QTest::newRow("absent") << QString() << false;
        QTest::newRow("five digits") << QStringLiteral("428bc") << false;
        QTest::newRow("seven digits") << QStringLiteral("428bcaa") << false;
    }

    void colour()
    {
        QFETCH(QString, text);
        QFETCH(bool, opaque);
        const QColor c = colorWithHexString(text);
        if (opaque) {
            QCOMPARE(c.red(), 66);
            QCOMPARE(c.green(), 139);
            QCOMPARE(c.blue(), 202);
            QCOMPARE(c.alphaF(), 1.0f);
        } else {
            QCOMPARE(c.alpha(), 0);
        }
    }

    void md5_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        // These are standard MD5 digests. The last row expects the same digest as "abc", so the
        // helper is required to stop hashing at the first zero character.
        QTest::newRow("empty") << QStringLiteral("") << QStringLiteral("d41d8cd98f00b204e9800998ecf8427e");
        QTest::newRow("a") << QStringLiteral("a") << QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
        QTest::newRow("abc") << QStringLiteral("abc") << QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
        QTest::newRow("message digest") << QStringLiteral("message digest")
                                        << QStringLiteral("f96b697d7cb7938d525a2f31aaf161d0");
        QTest::newRow("alphabet") << QStringLiteral("abcdefghijklmnopqrstuvwxyz")
                                  << QStringLiteral("c3fcd3d76192e4007dfb496cca67e13b");
        QTest::newRow("stops at a zero") << QStringLiteral("abc") + QChar(0) + QStringLiteral("def")
                                         << QStringLiteral("900150983cd24fb0d6963f7d28e17f72");
    }

    void md5()
    {
        QFETCH(QString, text);
        QFETCH(QString, digest);
        QCOMPARE(md5Encrypt(text), digest);
    }

    // Each profile string reads width x height @ scale : idiom. The 320x480 rows differ only in
    // scale: scale 2 gives 960 pixels of height and code 2, while scale 1 gives code 1. Scale 0
    // also gives code 1. A pad without scale gets 4, against 5 with scale 2.
    void deviceClass_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<unsigned>("code");
        QTest::newRow("568 at 2") << "320x568@2:phone" << 3u;
        QTest::newRow("480 at 2 is 960 pixels") << "320x480@2:phone" << 2u;
        QTest::newRow("480 at 1") << "320x480@1:phone" << 1u;
        QTest::newRow("no scale") << "320x568@0:phone" << 1u;
        QTest::newRow("unspecified idiom is a phone") << "375x667@2:unspecified" << 3u;
        QTest::newRow("pad without scale") << "768x1024@0:pad" << 4u;
        QTest::newRow("pad") << "768x1024@2:pad" << 5u;
    }

    void deviceClass()
    {
        QFETCH(QString, profile);
        QFETCH(unsigned, code);
        Screen::setProfile(DeviceProfile::fromString(profile));
        QCOMPARE(DeviceInfo::currentResolution(), code);
    }

    void newTextFieldEntryHoldsNothing()
    {
        const TextFiledObject field;
        QVERIFY(!field.textFiled);
        QCOMPARE(field.maxLength, 0);
    }

    // The expected rectangles fit rows 40 pixels high, starting at y 0, with x 10 and width 300.
    // Row 2 starts at 40 and row 5 at 4 × 40 = 160, where the 30-pixel button sits 5 lower at 165.
    void rows()
    {
        QWidget view;
        QLabel *label = TavoCommonLayoutUtils::addUILabel(&view, QStringLiteral("标题"), 1);
        QLineEdit *field = TavoCommonLayoutUtils::addUITextFiled(&view, QStringLiteral("请输入"), 2);
        QPushButton *button = TavoCommonLayoutUtils::addUIButton(&view, QStringLiteral("查询"), 5);
        QCOMPARE(label->geometry(), QRect(10, 0, 300, 40));
        QCOMPARE(field->geometry(), QRect(10, 40, 300, 40));
        QCOMPARE(field->placeholderText(), QStringLiteral("请输入"));
        QCOMPARE(button->geometry(), QRect(10, 165, 300, 30));
        QCOMPARE(button->parentWidget(), &view);
    }

    // A quarter turn clockwise sends pixel (x, y) of a 20 × 20 image to (19 − y, x). So (2, 2) in
    // the red quarter lands at (17, 2), and the new (2, 2) holds white that came from (2, 17) at
    // the bottom left.
    void rotation()
    {
        // A square whose top-left quarter is red: a quarter turn clockwise moves it top-right.
        QImage icon(20, 20, QImage::Format_ARGB32);
        icon.fill(Qt::white);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                icon.setPixelColor(x, y, Qt::red);
        const QImage upright = imageRotatedByDegrees(icon, 0);
        QCOMPARE(upright.size(), icon.size());
        QCOMPARE(upright.devicePixelRatio(), 1.0);
        QCOMPARE(upright.pixelColor(2, 2), QColor(Qt::red));
        const QImage turned = imageRotatedByDegrees(icon, 90);
        QCOMPARE(turned.size(), icon.size());
        QCOMPARE(turned.pixelColor(17, 2), QColor(Qt::red));
        QCOMPARE(turned.pixelColor(2, 2), QColor(Qt::white));
    }
};

QTEST_MAIN(TestHelpers)
#include "tst_helpers.moc"
