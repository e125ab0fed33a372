#include "common/PlatformTestMain.h"

#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"

#include <QClipboard>
#include <QGuiApplication>

using platform::TextField;

Q_DECLARE_METATYPE(platform::ReturnKeyType)

namespace {

struct Change {
    int location;
    int length;
    QString replacement;
    bool operator==(const Change &o) const
    {
        return location == o.location && length == o.length && replacement == o.replacement;
    }
};

// Accepts an edit only when it starts below the limit, as the client's screens do.
class LimitDelegate : public QObject, public platform::TextFieldDelegate
{
public:
    bool shouldChangeCharactersInRange(TextField *, int location, int length, const QString &replacement) override
    {
        changes << Change{location, length, replacement};
        return location < limit;
    }
    bool textFieldShouldReturn(TextField *field) override
    {
        ++returns;
        if (field->returnKeyType() == platform::ReturnKeyType::Done)
            field->resignFirstResponder();
        return true;
    }
    void textFieldDidBeginEditing(TextField *) override { events << QStringLiteral("begin"); }
    void textFieldDidEndEditing(TextField *) override { events << QStringLiteral("end"); }

    int limit = 1000;
    QList<Change> changes;
    QStringList events;
    int returns = 0;
};

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
template<>
char *toString(const Change &c)
{
    return qstrdup(QStringLiteral("(%1,%2,\"%3\")").arg(c.location).arg(c.length).arg(c.replacement).toUtf8().constData());
}
} // namespace QTest
QT_END_NAMESPACE

class TestTextField : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 200);
        m_field = new TextField(QRect(10, 10, 300, 40), m_window.get());
        m_other = new TextField(QRect(10, 60, 300, 40), m_window.get());
        m_delegate = std::make_unique<LimitDelegate>();
        m_field->setDelegate(m_delegate.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());
        m_delegate->events.clear();
    }
    void cleanup() { m_window.reset(); }

    void everyEditIsDescribedFirst()
    {
        QTest::keyClicks(m_field, QStringLiteral("abc"));
        QCOMPARE(m_delegate->changes, (QList<Change>{{0, 0, QStringLiteral("a")}, {1, 0, QStringLiteral("b")},
                                                     {2, 0, QStringLiteral("c")}}));
        m_delegate->changes.clear();

        QTest::keyClick(m_field, Qt::Key_Backspace);
        m_field->setCursorPosition(0);
        QTest::keyClick(m_field, Qt::Key_Delete);
        m_field->setSelection(0, 1);
        QTest::keyClicks(m_field, QStringLiteral("X"));
        QCOMPARE(m_delegate->changes, (QList<Change>{{2, 1, QString()}, {0, 1, QString()}, {0, 1, QStringLiteral("X")}}));
        QCOMPARE(m_field->text(), QStringLiteral("X"));
    }

    void repeatedCharactersAreLocatedAtTheCursor()
    {
        m_field->setText(QStringLiteral("aaaa"));
        m_field->setCursorPosition(2);
        QTest::keyClick(m_field, Qt::Key_Backspace);
        QTest::keyClick(m_field, Qt::Key_Delete);
        QTest::keyClicks(m_field, QStringLiteral("a"));
        QCOMPARE(m_delegate->changes,
                 (QList<Change>{{1, 1, QString()}, {1, 1, QString()}, {1, 0, QStringLiteral("a")}}));
    }

    void pasteIsOneEdit()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("12345678901234567890"));
        m_field->setText(QStringLiteral("ab"));
        m_field->setSelection(1, 1);
        QTest::keySequence(m_field, QKeySequence::Paste);
        QCOMPARE(m_delegate->changes, (QList<Change>{{1, 1, QStringLiteral("12345678901234567890")}}));
        QCOMPARE(m_field->text(), QStringLiteral("a12345678901234567890"));
    }

    // The position rule of the client's length limit, driven through real edits.
    void refusedEditsLeaveTheTextAlone()
    {
        m_delegate->limit = 12;
        QTest::keyClicks(m_field, QStringLiteral("123456789012"));
        QCOMPARE(m_field->text(), QStringLiteral("123456789012"));
        QSignalSpy changed(m_field, &QLineEdit::textEdited);

        QTest::keyClicks(m_field, QStringLiteral("3"));   // a 13th character at the end
        QCOMPARE(m_field->text(), QStringLiteral("123456789012"));
        QCOMPARE(changed.size(), 0);

        m_field->setSelection(11, 1);                     // replacing the 12th
        QTest::keyClicks(m_field, QStringLiteral("X"));
        QCOMPARE(m_field->text(), QStringLiteral("12345678901X"));
        QTest::keyClick(m_field, Qt::Key_Backspace);      // deleting the 12th
        QCOMPARE(m_field->text(), QStringLiteral("12345678901"));

        // A paste of 20 into an empty field is one edit at position 0.
        m_field->setText(QString());
        QGuiApplication::clipboard()->setText(QStringLiteral("abcdefghijklmnopqrst"));
        QTest::keySequence(m_field, QKeySequence::Paste);
        QCOMPARE(m_field->text(), QStringLiteral("abcdefghijklmnopqrst"));
        QTest::keyClick(m_field, Qt::Key_End);
        QTest::keyClick(m_field, Qt::Key_Backspace);      // the 20th: at position 19, refused
        QCOMPARE(m_field->text(), QStringLiteral("abcdefghijklmnopqrst"));

        // A refused edit does not stop the next one from being asked and undone.
        QTest::keyClick(m_field, Qt::Key_Backspace);
        QCOMPARE(m_field->text(), QStringLiteral("abcdefghijklmnopqrst"));
        m_field->setCursorPosition(3);
        QTest::keyClick(m_field, Qt::Key_Backspace);
        QCOMPARE(m_field->text(), QStringLiteral("abdefghijklmnopqrst"));
    }

    void undoIsAskedToo()
    {
        QTest::keyClicks(m_field, QStringLiteral("ab"));
        m_delegate->limit = 0;
        m_delegate->changes.clear();
        QTest::keySequence(m_field, QKeySequence::Undo);
        QCOMPARE(m_delegate->changes.size(), 1);
        QCOMPARE(m_field->text(), QStringLiteral("ab"));
        m_delegate->limit = 1000;
        QTest::keySequence(m_field, QKeySequence::Undo);
        QVERIFY(m_field->text() != QStringLiteral("ab"));
    }

    void codeChangesAreNotAsked()
    {
        m_field->setText(QStringLiteral("from code"));
        m_field->insert(QStringLiteral("!"));
        m_field->clear();
        QVERIFY(m_delegate->changes.isEmpty());
        // The line edit still accepts edits afterwards.
        QTest::keyClicks(m_field, QStringLiteral("x"));
        QCOMPARE(m_field->text(), QStringLiteral("x"));
    }

    void codeChangesInReactionToAnEditAreNotAsked()
    {
        connect(m_field, &QLineEdit::textEdited, this, [this](const QString &t) {
            if (t == QStringLiteral("a"))
                m_field->setText(QStringLiteral("reset"));
        });
        QTest::keyClicks(m_field, QStringLiteral("a"));
        QCOMPARE(m_delegate->changes.size(), 1);
        QCOMPARE(m_field->text(), QStringLiteral("reset"));
    }

    void returnKeyAndEditingCallbacks_data()
    {
        QTest::addColumn<platform::ReturnKeyType>("type");
        QTest::addColumn<bool>("keepsFocus");
        QTest::newRow("done resigns") << platform::ReturnKeyType::Done << false;
        QTest::newRow("next keeps") << platform::ReturnKeyType::Next << true;
        QTest::newRow("default keeps") << platform::ReturnKeyType::Default << true;
    }

    void returnKeyAndEditingCallbacks()
    {
        QFETCH(platform::ReturnKeyType, type);
        QFETCH(bool, keepsFocus);
        m_field->setReturnKeyType(type);
        QTest::keyClick(m_field, Qt::Key_Return);
        QCOMPARE(m_delegate->returns, 1);
        QCOMPARE(m_field->hasFocus(), keepsFocus);
        QCOMPARE(m_delegate->events, keepsFocus ? QStringList() : QStringList{QStringLiteral("end")});
        m_other->setFocus();
        m_field->becomeFirstResponder();
        QTRY_VERIFY(m_field->isFirstResponder());
        QCOMPARE(m_delegate->events.last(), QStringLiteral("begin"));
    }

    void clearsOnBeginEditingAndSecureEntry()
    {
        m_field->setText(QStringLiteral("secret"));
        m_field->setClearsOnBeginEditing(true);
        m_field->setSecureTextEntry(true);
        QVERIFY(m_field->isSecureTextEntry());
        QVERIFY(m_field->displayText() != QStringLiteral("secret"));
        m_other->setFocus();
        QTRY_VERIFY(m_other->hasFocus());
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());
        QCOMPARE(m_field->text(), QString());
        QVERIFY(m_delegate->changes.isEmpty());
    }

    void tagAndPlaceholder()
    {
        m_field->setTag(1000);
        m_field->setPlaceholder(QStringLiteral("请输入发票代码"));
        QCOMPARE(platform::tag(m_field), 1000);
        QCOMPARE(m_field->tag(), 1000);
        QCOMPARE(m_field->placeholderText(), QStringLiteral("请输入发票代码"));
    }

private:
    std::unique_ptr<QWidget> m_window;
    TextField *m_field = nullptr;
    TextField *m_other = nullptr;
    std::unique_ptr<LimitDelegate> m_delegate;
};

LQ_PLATFORM_TEST_MAIN(TestTextField)

#include "tst_textfield.moc"
