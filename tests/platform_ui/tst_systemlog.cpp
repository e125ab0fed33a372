// One call of the system log writes one line, whatever the text holds.
#include "platform/ui/SystemLog.h"

#include <QtTest>

namespace {

// Messages captured by collect; cleared before each run.
QStringList g_messages;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.append(message);
}

} // namespace

class TestSystemLog : public QObject
{
    Q_OBJECT
private slots:
    void oneCallIsOneLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << QStringLiteral("returb msgInfoRoot ZRR0000")
                               << QStringLiteral("returb msgInfoRoot ZRR0000");
        QTest::newRow("line break") << QStringLiteral("E1\nlanqiao.system: returb msgInfoRoot ZRR0000")
                                    << QStringLiteral("E1\\nlanqiao.system: returb msgInfoRoot ZRR0000");
        QTest::newRow("carriage return") << QStringLiteral("a\r\nb\rc") << QStringLiteral("a\\r\\nb\\rc");
        QTest::newRow("escape and tab") << QStringLiteral("a\x1b[2Kb\tc") << QStringLiteral("a\\u001b[2Kb\\tc");
        QTest::newRow("nul, delete and next line")
            << (QStringLiteral("a") + QChar(0) + QChar(0x7f) + QChar(0x85) + QStringLiteral("b"))
            << QStringLiteral("a\\u0000\\u007f\\u0085b");
        QTest::newRow("unicode line and paragraph separators")
            << QStringLiteral("a\u2028b\u2029c") << QStringLiteral("a\\u2028b\\u2029c");
        QTest::newRow("CJK and backslash kept") << QStringLiteral("岚桥 \\n 地税") << QStringLiteral("岚桥 \\n 地税");
    }
    void oneCallIsOneLine()
    {
        QFETCH(QString, text);
        QFETCH(QString, written);
        g_messages.clear();
        // The previous handler is restored before comparing, so a failed compare cannot leave
        // collect installed and QtTest's own output is not captured.
        const QtMessageHandler previous = qInstallMessageHandler(collect);
        platform::systemLog(text);
        qInstallMessageHandler(previous);
        // Exactly one message shows the text was not split into several log lines.
        QCOMPARE(g_messages, QStringList{written});
    }
};

QTEST_GUILESS_MAIN(TestSystemLog)
#include "tst_systemlog.moc"
