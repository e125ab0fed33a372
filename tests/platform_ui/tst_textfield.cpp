/*
 * Tests a TextField line edit and its delegate by driving real key presses, input-method events,
 * pastes, drops, undo and redo, and checking what the delegate was asked and what the field ends
 * up showing. Each delegate records every shouldChangeCharactersInRange call. LimitDelegate
 * refuses by start position, while SeparatorDelegate refuses any replacement holding ";" and
 * replays the edits it takes onto its own model string. A Step describes one user or code action,
 * and apply() turns it into the events that produce it. Table-driven and seeded random runs replay
 * Step lists and compare text, cursor and selection with the model and with the state before a
 * refused edit.
 */
#include "common/PlatformTestMain.h"
#include "common/UserEntry.h"

#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QRandomGenerator>

#include <optional>

using platform::TextField;

// Lets QTest::addColumn and QFETCH carry the return key type in the data-driven return key test.
Q_DECLARE_METATYPE(platform::ReturnKeyType)

namespace {

// One delegate call as recorded: the replaced range's start and length and the text put there;
// operator== lets QCOMPARE compare whole lists of them.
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
    // Records the call before deciding, so refused edits show up in `changes` too. Acceptance
    // looks only at where the edit starts: with limit 12, typing at position 12 is refused but
    // replacing position 11 is taken, whatever length the text would reach.
    bool shouldChangeCharactersInRange(TextField *, int location, int length, const QString &replacement) override
    {
        changes << Change{location, length, replacement};
        return location < limit;
    }
    // Counts each Return and resigns first responder only for the Done return key type; the field
    // keeps focus for every other type.
    bool textFieldShouldReturn(TextField *field) override
    {
        ++returns;
        if (field->returnKeyType() == platform::ReturnKeyType::Done)
            field->resignFirstResponder();
        return true;
    }
    void textFieldDidBeginEditing(TextField *) override { events << QStringLiteral("begin"); }
    void textFieldDidEndEditing(TextField *) override { events << QStringLiteral("end"); }

    // High enough that the short texts these tests type are never refused until a test lowers it.
    int limit = 1000;
    QList<Change> changes;
    QStringList events;
    int returns = 0;
};

// Refuses every edit that would put ";" into the text, as an entry whose text goes into a
// ";"-joined list does, and keeps the text that the edits it took add up to.
class SeparatorDelegate : public QObject, public platform::TextFieldDelegate
{
public:
    // Logs into `asked` first, so refused calls are listed as well. The ";" check runs before the
    // range check, so a refused call never lands in `outOfRange`. A taken call whose range does
    // not fit the model is still accepted, but it is logged, and the random test fails on any such
    // entry.
    bool shouldChangeCharactersInRange(TextField *, int location, int length, const QString &replacement) override
    {
        asked << Change{location, length, replacement};
        if (replacement.contains(QLatin1Char(';')))
            return false;
        if (location < 0 || length < 0 || location + length > model.size())
            outOfRange << Change{location, length, replacement};
        else
            model.replace(location, length, replacement);
        return true;
    }

    // The text that the taken edits add up to; each test seeds it from the field's text before the
    // edits it checks.
    QString model;
    QList<Change> asked;
    QList<Change> outOfRange;
};

// One thing done to the field: by the user, or by code where named so.
struct Step {
    // Select with length 0 places the cursor; CodeInsert goes through the field's own insert()
    // rather than user input; Key names an entry of kKeys.
    enum Kind { Type, Select, Paste, Drop, Undo, Redo, Commit, Compose, Backspace, CodeInsert, Key };
    // The defaults make an empty Type step, which the random test overwrites in every branch.
    Step(Kind kind = Type, const QString &text = QString(), int from = 0, int length = 0)
        : kind(kind), text(text), from(from), length(length)
    {
    }
    Kind kind;
    QString text; // Key: its name, as in keyNamed
    int from;     // Select and Drop: a position; Commit: the replaced range's start from the cursor
    int length;   // Select and Commit: a length
    // Commit: a Selection attribute (start and length in the new text) when selectionStart is
    // set, and a Cursor attribute for `preedit` when it is not null.
    std::optional<int> selectionStart;
    // Read only when selectionStart is set.
    int selectionLength = 0;
    QString preedit;

    // Renders the step for failure messages, so a failing random run prints the steps to replay.
    // The `names` array is indexed by Kind and must keep the enum's order.
    QString describe() const
    {
        static const char *const names[] = {"type", "select",    "paste",       "drop", "undo", "redo",
                                            "commit", "compose", "backspace", "code insert", "key"};
        QString out =
            QStringLiteral("%1(\"%2\", %3, %4").arg(QLatin1String(names[kind]), text).arg(from).arg(length);
        if (selectionStart)
            out += QStringLiteral(", selection %1 %2").arg(*selectionStart).arg(selectionLength);
        if (!preedit.isNull())
            out += QStringLiteral(", preedit \"%1\"").arg(preedit);
        return out + QLatin1Char(')');
    }
};

struct NamedKey {
    const char *name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
// The keys a Key step can name; the random test also picks from this table by index.
const NamedKey kKeys[] = {
    {"shift+left", Qt::Key_Left, Qt::ShiftModifier},   {"shift+right", Qt::Key_Right, Qt::ShiftModifier},
    {"shift+home", Qt::Key_Home, Qt::ShiftModifier},   {"shift+end", Qt::Key_End, Qt::ShiftModifier},
    {"left", Qt::Key_Left, Qt::NoModifier},            {"right", Qt::Key_Right, Qt::NoModifier},
    {"delete", Qt::Key_Delete, Qt::NoModifier},
};
// Linear search by exact name. An unknown name stops the whole run through qFatal rather than
// failing one test.
const NamedKey &keyNamed(const QString &name)
{
    for (const NamedKey &k : kKeys) {
        if (name == QLatin1String(k.name))
            return k;
    }
    qFatal("no key named %s", qPrintable(name));
}

// typed() and the builders after it fill only the Step members their kind reads.
Step typed(const QString &text)
{
    return {Step::Type, text};
}
Step selected(int from, int length)
{
    return {Step::Select, {}, from, length};
}
Step pasted(const QString &text)
{
    return {Step::Paste, text};
}
Step dropped(const QString &text, int at)
{
    return {Step::Drop, text, at};
}
Step undone()
{
    return {Step::Undo, {}};
}
Step redone()
{
    return {Step::Redo, {}};
}
// `from` counts from the cursor: with the cursor at 11, committed(";", -1, 1) replaces the
// character at 10.
Step committed(const QString &text, int from = 0, int length = 0)
{
    return {Step::Commit, text, from, length};
}
Step composed(const QString &preedit)
{
    return {Step::Compose, preedit};
}
Step insertedByCode(const QString &text)
{
    return {Step::CodeInsert, text};
}
Step keyed(const char *name)
{
    return {Step::Key, QLatin1String(name)};
}

// Types each character as its own key press carrying it, as a keyboard does; a character
// outside Latin-1 (a surrogate pair too) comes as one press with no key code of its own.
void typeText(QWidget *field, const QString &text)
{
    // Takes two UTF-16 units when a high surrogate has a unit after it, so a surrogate pair is
    // sent as one key event carrying both.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString ch = text.mid(i, n);
        // Units below 0x80 go through keyClick with their character; every other character is sent
        // as a press and release with Qt::Key_unknown and the character as the event text.
        if (ch.at(0).unicode() < 0x80) {
            QTest::keyClick(field, ch.at(0).toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, ch, Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, ch, Qt::NoModifier);
        }
        // Together with the loop's ++i this moves past the whole pair.
        i += n - 1;
    }
}

// Builds the input-method event by hand when a commit carries attributes. Plain commits go through
// userentry::commit instead.
void commitWithAttributes(QWidget *field, const Step &step)
{
    QList<QInputMethodEvent::Attribute> attributes;
    if (!step.preedit.isNull())
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(step.preedit.size()), 1);
    if (step.selectionStart)
        attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Selection, *step.selectionStart,
                                                   step.selectionLength);
    QInputMethodEvent event(step.preedit.isNull() ? QString() : step.preedit, attributes);
    // The replacement start is relative to the cursor and the length counts from there, as the
    // Commit rows expect.
    event.setCommitString(step.text, step.from, step.length);
    QCoreApplication::sendEvent(field, &event);
}

// The field's cursor and selection lie within its text.
bool isSound(const QLineEdit *field)
{
    // The cursor may sit anywhere from 0 through the text's size inclusive.
    if (field->cursorPosition() < 0 || field->cursorPosition() > field->text().size())
        return false;
    // With a selection, its bounds must lie inside the text and the selected text must equal that
    // slice of the text.
    return !field->hasSelectedText()
           || (field->selectionStart() >= 0 && field->selectionEnd() <= field->text().size()
               && field->selectedText() == field->text().mid(field->selectionStart(), field->selectionLength()));
}

// What the user sees of the field besides its text.
QString where(const QLineEdit *field)
{
    return QStringLiteral("cursor %1, selection %2+%3")
        .arg(field->cursorPosition())
        .arg(field->selectionStart())
        .arg(field->selectionLength());
}

void apply(TextField *field, const Step &step)
{
    // Each Kind maps to one way of reaching the field: key events, input-method events, drag and
    // drop events or direct calls.
    switch (step.kind) {
    case Step::Type:
        typeText(field, step.text);
        break;
    case Step::Select:
        // A zero length only moves the cursor, which also clears any selection.
        if (step.length > 0)
            field->setSelection(step.from, step.length);
        else
            field->setCursorPosition(step.from);
        break;
    case Step::Paste:
        userentry::enter(field, QString(), step.text);
        break;
    // Moves the cursor to step.from just to ask where that position is drawn, takes the middle of
    // its rectangle on the field's vertical centre as the drop point, then puts the cursor and
    // selection back before dropping.
    case Step::Drop: {
        // Dropped text from elsewhere lands where the pointer is, whatever is selected.
        const int cursor = field->cursorPosition();
        const int selStart = field->selectionStart();
        const int selLength = int(field->selectedText().size());
        field->setCursorPosition(step.from);
        const QRectF cursorAt = field->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
        const QPointF at(cursorAt.center().x(), field->height() / 2.0);
        // When the cursor sat at the selection's start, a negative length restores the same
        // selection with the cursor at that end: selStart 0, length 2 and cursor 0 become
        // setSelection(2, -2).
        if (selLength > 0 && cursor == selStart)
            field->setSelection(selStart + selLength, -selLength);
        else if (selLength > 0)
            field->setSelection(selStart, selLength);
        else
            field->setCursorPosition(cursor);
        // Both events point at this mime data, so it has to outlive the two sendEvent calls below.
        QMimeData mime;
        mime.setText(step.text);
        // The application hands a drop only to the widget that took the drag on entering.
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        // The drop goes to the same point the enter event announced.
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &drop);
        break;
    }
    case Step::Undo:
        QTest::keySequence(field, QKeySequence::Undo);
        break;
    case Step::Redo:
        QTest::keySequence(field, QKeySequence::Redo);
        break;
    case Step::Commit:
        // Either attribute forces the hand-built event; otherwise a plain commit is enough.
        if (step.selectionStart || !step.preedit.isNull())
            commitWithAttributes(field, step);
        else
            userentry::commit(field, step.text, step.from, step.length);
        break;
    case Step::Compose:
        userentry::compose(field, step.text);
        break;
    case Step::Backspace:
        QTest::keyClick(field, Qt::Key_Backspace);
        break;
    case Step::CodeInsert:
        // insert() is a code change, which codeChangesAreNotAsked shows the delegate is not asked
        // about.
        field->insert(step.text);
        break;
    case Step::Key: {
        const NamedKey &k = keyNamed(step.text);
        QTest::keyClick(field, k.key, k.modifiers);
        break;
    }
    }
}

} // namespace

// Lets Step values travel through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Step)

QT_BEGIN_NAMESPACE
namespace QTest {
// Lets QCOMPARE failures print a Change as (location,length,"replacement"). QTest releases the
// returned string with delete[], so it is copied with qstrdup.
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
    // Runs before each test. The window has to be exposed and active before focus takes, and the
    // events logged while gaining that focus are cleared so every test starts with an empty log.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(320, 200);
        // Both fields are children of the window, which owns and deletes them.
        m_field = new TextField(QRect(10, 10, 300, 40), m_window.get());
        m_other = new TextField(QRect(10, 60, 300, 40), m_window.get());
        // A fresh delegate per test, so limit, changes and returns start from their defaults.
        m_delegate = std::make_unique<LimitDelegate>();
        m_field->setDelegate(m_delegate.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_window->activateWindow();
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());
        m_delegate->events.clear();
    }
    // Destroying the window deletes both fields, so m_field and m_other are invalid until the next
    // init().
    void cleanup() { m_window.reset(); }

    // Three typed characters are asked as insertions at 0, 1 and 2. Then Backspace at the end of
    // "abc" removes 2, Delete at 0 removes 0 of "ab", and typing over the selected "b" replaces
    // 0,1, leaving "X".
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

    // In "aaaa" with the cursor at 2, Backspace removes index 1, Delete then removes index 1 again
    // and typing inserts at 1. The ranges follow the cursor even though every character matches.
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

    // Twenty pasted characters over the selected "b" reach the delegate as a single call {1, 1,
    // all twenty}.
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
        // Twelve digits typed at positions 0 to 11 are all taken.
        m_delegate->limit = 12;
        QTest::keyClicks(m_field, QStringLiteral("123456789012"));
        QCOMPARE(m_field->text(), QStringLiteral("123456789012"));
        QSignalSpy changed(m_field, &QLineEdit::textEdited);

        // Refused: the insertion starts at 12, which is not below the limit, and no textEdited
        // signal is sent.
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
        // Taken because it starts at 0, though the text grows to 20 characters, past the limit.
        QTest::keySequence(m_field, QKeySequence::Paste);
        QCOMPARE(m_field->text(), QStringLiteral("abcdefghijklmnopqrst"));
        QTest::keyClick(m_field, Qt::Key_End);
        QTest::keyClick(m_field, Qt::Key_Backspace);      // the 20th: at position 19, refused
        QCOMPARE(m_field->text(), QStringLiteral("abcdefghijklmnopqrst"));

        // A refused edit does not stop the next one from being asked and undone.
        QTest::keyClick(m_field, Qt::Key_Backspace);
        QCOMPARE(m_field->text(), QStringLiteral("abcdefghijklmnopqrst"));
        m_field->setCursorPosition(3);
        // The cursor at 3 deletes index 2, "c", which starts below the limit, so it is taken.
        QTest::keyClick(m_field, Qt::Key_Backspace);
        QCOMPARE(m_field->text(), QStringLiteral("abdefghijklmnopqrst"));
    }

    // With limit 0 every edit is refused, so undoing "b" is asked once and changes nothing; with
    // the limit restored the same undo goes through.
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

    // setText, insert and clear change the text without any delegate call.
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

    // Only the typed "a" is asked; the setText made by the textEdited handler in response is not.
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

    // Only Done is expected to make the field give up focus.
    void returnKeyAndEditingCallbacks_data()
    {
        QTest::addColumn<platform::ReturnKeyType>("type");
        QTest::addColumn<bool>("keepsFocus");
        QTest::newRow("done resigns") << platform::ReturnKeyType::Done << false;
        QTest::newRow("next keeps") << platform::ReturnKeyType::Next << true;
        QTest::newRow("default keeps") << platform::ReturnKeyType::Default << true;
    }

    // Return calls textFieldShouldReturn once. An "end" event appears only when the field
    // resigned. Moving focus away and then calling becomeFirstResponder must leave "begin" as the
    // latest event.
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

    // Secure entry changes the displayed text from "secret". Focusing the field again empties it,
    // and the delegate is not asked about that.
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

    // Each edit reaches the delegate as the range it replaces and what it puts there; a refused
    // one leaves the text as it was.
    void everyKindOfEditIsDescribedAsItsRange_data()
    {
        // start is the initial text, before the steps run unchecked, edit the one step under test,
        // asked the calls it must cause and after the text it must leave.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QList<Step>>("before");
        QTest::addColumn<Step>("edit");
        QTest::addColumn<QList<Change>>("asked");
        QTest::addColumn<QString>("after");
        const QString code = QStringLiteral("14403140011");
        // Puts the cursor after the eleventh and last character of `code`.
        const QList<Step> atEnd{selected(11, 0)};
        const QString sep = QStringLiteral(";");
        const QString x = QStringLiteral("X");

        // "3;" is two key presses: "3" is taken at 4, then ";" is refused at 5, leaving "14403".
        QTest::newRow("typed") << QStringLiteral("1440") << QList<Step>{selected(4, 0)} << typed(QStringLiteral("3;"))
                               << QList<Change>{{4, 0, QStringLiteral("3")}, {5, 0, sep}} << QStringLiteral("14403");
        QTest::newRow("typed over a selection") << QStringLiteral("1440") << QList<Step>{selected(1, 2)} << typed(sep)
                                                << QList<Change>{{1, 2, sep}} << QStringLiteral("1440");
        QTest::newRow("pasted over a selection")
            << QStringLiteral("1440") << QList<Step>{selected(1, 2)} << pasted(QStringLiteral("7;7"))
            << QList<Change>{{1, 2, QStringLiteral("7;7")}} << QStringLiteral("1440");
        // The dropped text is asked as one insertion and refused as a whole, so not even the "3"
        // gets in.
        QTest::newRow("dropped") << QStringLiteral("1440") << QList<Step>{} << dropped(QStringLiteral("3;"), 2)
                                 << QList<Change>{{2, 0, QStringLiteral("3;")}} << QStringLiteral("1440");
        // The drop inserts at 3 and leaves the selected "14" alone: "144" + "9" + "0" gives
        // "14490".
        QTest::newRow("dropped away from a selection")
            << QStringLiteral("1440") << QList<Step>{selected(0, 2)} << dropped(QStringLiteral("9"), 3)
            << QList<Change>{{3, 0, QStringLiteral("9")}} << QStringLiteral("14490");

        // Undo and redo of a replacement put back what was replaced.
        const QList<Step> replaced{selected(1, 2), typed(x)};
        // Typing X over "44" gives "1X0", and undoing it asks to put "44" back over the one
        // character X.
        QTest::newRow("undo of a replacement") << QStringLiteral("1440") << replaced << undone()
                                               << QList<Change>{{1, 1, QStringLiteral("44")}} << QStringLiteral("1440");
        QTest::newRow("redo of a replacement") << QStringLiteral("1440") << (replaced + QList<Step>{undone()})
                                               << redone() << QList<Change>{{1, 2, x}} << QStringLiteral("1X0");
        // A ";" that code put in comes back by the user's redo only if the delegate takes it.
        QTest::newRow("redo of code's replacement")
            << QStringLiteral("1440") << QList<Step>{selected(1, 2), insertedByCode(sep), undone()} << redone()
            << QList<Change>{{1, 2, sep}} << QStringLiteral("1440");
        // Code replaced ";" with "4" in "1;0", and undoing that asks to put ";" back, which is
        // refused.
        QTest::newRow("undo of code's replacement")
            << QStringLiteral("1;0") << QList<Step>{selected(1, 1), insertedByCode(QStringLiteral("4"))} << undone()
            << QList<Change>{{1, 1, sep}} << QStringLiteral("140");

        QTest::newRow("commit") << code << atEnd << committed(sep) << QList<Change>{{11, 0, sep}} << code;
        // Replacing the selected "403" (indices 2 to 4) with "7" gives "14" + "7" + "140011".
        QTest::newRow("commit over a selection")
            << code << QList<Step>{selected(2, 3)} << committed(QStringLiteral("7"))
            << QList<Change>{{2, 3, QStringLiteral("7")}} << QStringLiteral("147140011");
        QTest::newRow("commit replacing the last character")
            << code << atEnd << committed(sep, -1, 1) << QList<Change>{{10, 1, sep}} << code;
        QTest::newRow("commit replacing the last character, taken")
            << code << atEnd << committed(QStringLiteral("2"), -1, 1) << QList<Change>{{10, 1, QStringLiteral("2")}}
            << QStringLiteral("14403140012");
        // From -2 with the cursor at 11, the range starts at 9 and "11" becomes "789".
        QTest::newRow("commit replacing two with three")
            << code << atEnd << committed(QStringLiteral("789"), -2, 2) << QList<Change>{{9, 2, QStringLiteral("789")}}
            << QStringLiteral("144031400789");
        // The range starts at -3 relative to the text, and the delegate sees it as position 0 with
        // length 2.
        QTest::newRow("commit replacing before the start")
            << QStringLiteral("ab") << QList<Step>{selected(2, 0)} << committed(sep, -5, 2)
            << QList<Change>{{0, 2, sep}} << QStringLiteral("ab");
        // With the cursor at 1, from 1 length 2 is "cd", positions 2 and 3.
        QTest::newRow("commit replacing after the cursor")
            << QStringLiteral("abcd") << QList<Step>{selected(1, 0)} << committed(sep, 1, 2)
            << QList<Change>{{2, 2, sep}} << QStringLiteral("abcd");
        QTest::newRow("commit replacing after the cursor, taken")
            << QStringLiteral("abcd") << QList<Step>{selected(1, 0)} << committed(x, 1, 2) << QList<Change>{{2, 2, x}}
            << QStringLiteral("abX");
        // What lies past the end of the text cannot be replaced: the range stops there.
        QTest::newRow("commit replacing more than the text")
            << QStringLiteral("abc") << QList<Step>{selected(3, 0)} << committed(sep, -2, 5)
            << QList<Change>{{1, 2, sep}} << QStringLiteral("abc");
        QTest::newRow("commit replacing more than the text, taken")
            << QStringLiteral("abc") << QList<Step>{selected(3, 0)} << committed(x, -2, 5)
            << QList<Change>{{1, 2, x}} << QStringLiteral("aX");
        // A commit whose range starts at the end and runs past it replaces nothing, and leaves
        // nothing selected that the next commit is then measured from.
        const QList<Step> pastTheEnd{selected(1, 0), committed(QStringLiteral("00"), 0, 1)};
        // After the first commit the text is "a00" with the cursor at 3, so from 1 would start at
        // 4, past the end, and is asked at 3.
        QTest::newRow("commit after one that ran past the end")
            << QStringLiteral("a") << pastTheEnd << committed(sep, 1, 0) << QList<Change>{{3, 0, sep}}
            << QStringLiteral("a00");
        // From -1 with the cursor at 3 inserts at 2: "a0" + "1" + "0".
        QTest::newRow("commit after one that ran past the end, taken")
            << QStringLiteral("a") << pastTheEnd << committed(QStringLiteral("1"), -1, 0)
            << QList<Change>{{2, 0, QStringLiteral("1")}} << QStringLiteral("a010");
        // After undo and redo of a typed replacement, the field is where the redo left it: the
        // cursor after the retyped character, nothing selected.
        const QList<Step> redoneSelection{selected(1, 0), keyed("shift+left"), typed(QStringLiteral("2")), undone(),
                                          redone()};
        QTest::newRow("commit after undo and redo of a selection")
            << QStringLiteral("14403") << redoneSelection << committed(sep) << QList<Change>{{1, 0, sep}}
            << QStringLiteral("24403");
        QTest::newRow("typed after undo and redo of a selection")
            << QStringLiteral("14403") << redoneSelection << typed(QStringLiteral("9"))
            << QList<Change>{{1, 0, QStringLiteral("9")}} << QStringLiteral("294403");
        // shift+right from position 1 selects the first "4", so typing "7" replaces it: "27403".
        QTest::newRow("selection after undo and redo of a selection")
            << QStringLiteral("14403") << (redoneSelection + QList<Step>{keyed("shift+right")})
            << typed(QStringLiteral("7")) << QList<Change>{{1, 1, QStringLiteral("7")}} << QStringLiteral("27403");
        // With the cursor at 2, from 1 starts at 3, past the end of "ab", and is asked as an
        // insertion at 2.
        QTest::newRow("commit replacing past the end")
            << QStringLiteral("ab") << QList<Step>{selected(2, 0)} << committed(sep, 1, 3) << QList<Change>{{2, 0, sep}}
            << QStringLiteral("ab");
        QTest::newRow("commit replacing past the end, taken")
            << QStringLiteral("ab") << QList<Step>{selected(2, 0)} << committed(x, 1, 3) << QList<Change>{{2, 0, x}}
            << QStringLiteral("abX");
        // The selected "b" and the character before the cursor are asked as one replacement of
        // "ab", giving "Xcd".
        QTest::newRow("commit replacing besides a selection")
            << QStringLiteral("abcd") << QList<Step>{selected(1, 1)} << committed(x, -1, 1) << QList<Change>{{0, 2, x}}
            << QStringLiteral("Xcd");
        // The composition is not asked, and the commit that ends it asks for the range it replaces
        // like any other commit.
        QTest::newRow("commit after a composition")
            << code << QList<Step>{selected(11, 0), composed(QStringLiteral("1"))} << committed(sep, -1, 1)
            << QList<Change>{{10, 1, sep}} << code;
        QTest::newRow("commit ending a composition of the separator")
            << code << QList<Step>{selected(11, 0), composed(sep)} << committed(QStringLiteral("2"), -1, 1)
            << QList<Change>{{10, 1, QStringLiteral("2")}} << QStringLiteral("14403140012");
        QTest::newRow("composition alone") << code << atEnd << composed(sep) << QList<Change>{} << code;
    }
    // Uses its own SeparatorDelegate in place of the LimitDelegate that init() installed.
    void everyKindOfEditIsDescribedAsItsRange()
    {
        QFETCH(QString, start);
        QFETCH(QList<Step>, before);
        QFETCH(Step, edit);
        QFETCH(QList<Change>, asked);
        QFETCH(QString, after);
        SeparatorDelegate delegate;
        m_field->setDelegate(&delegate);
        m_field->setText(start);
        for (const Step &step : before)
            apply(m_field, step);
        delegate.asked.clear();
        // Seeding the model here means only the edit under test has to add up to the final text.
        delegate.model = m_field->text();
        QVERIFY2(isSound(m_field), qPrintable(where(m_field)));
        const QString textBefore = m_field->text();
        const QString stateBefore = where(m_field);

        apply(m_field, edit);
        QCOMPARE(delegate.asked, asked);
        QCOMPARE(m_field->text(), after);
        QCOMPARE(delegate.model, after);
        QVERIFY2(isSound(m_field), qPrintable(where(m_field)));
        // A refused edit leaves the cursor and the selection where they were too.
        if (!asked.isEmpty() && after == textBefore)
            QCOMPARE(where(m_field), stateBefore);
        // The delegate is a local, so the field must drop it before the test returns.
        m_field->setDelegate(nullptr);
    }

    // Random runs of every kind of edit: the text is always what the taken edits add up to, so
    // nothing reaches the text that the delegate was not shown, and ";" never gets in. The
    // selection stays within the text, and an edit refused alone leaves the field as it was.
    void generatedEditsAddUpToTheText()
    {
        // Each of the 1000 seeds runs 25 random steps from "1a0" against this one delegate.
        SeparatorDelegate delegate;
        m_field->setDelegate(&delegate);
        // A surrogate pair and a character outside Latin-1 besides the separator.
        const QStringList alphabet{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("a"), QStringLiteral(";"),
                                   QStringLiteral("岚"), QStringLiteral("😀")};
        for (quint32 seed = 1; seed <= 1000; ++seed) {
            // Seeding per run makes a failing seed replay exactly the steps printed with it.
            QRandomGenerator random(seed);
            // Returns a value in [0, bound); qMax turns a bound of 0 into 1, so it returns 0
            // instead of asking for an empty range.
            const auto pick = [&](int bound) { return int(random.bounded(qMax(1, bound))); };
            // Builds 0 to maxLength alphabet entries, and an entry may be two UTF-16 units, so the
            // string can be longer than maxLength units.
            const auto text = [&](int maxLength) {
                QString t;
                for (int n = pick(maxLength + 1); n > 0; --n)
                    t += alphabet.at(pick(int(alphabet.size())));
                return t;
            };
            m_field->setText(QStringLiteral("1a0"));
            delegate.model = m_field->text();
            QStringList done;
            for (int i = 0; i < 25; ++i) {
                const int size = int(m_field->text().size());
                Step step;
                // Sixteen slots give typing and named keys two chances each and unrestricted
                // commits three (slots 13 to 15); every other kind has one.
                switch (pick(16)) {
                case 0:
                case 1:
                    step = typed(text(2));
                    break;
                case 2:
                    step = selected(pick(size + 1), 0);
                    break;
                case 3: {
                    const int from = pick(size + 1);
                    // The length is at most what lies after `from`, so the selection fits the
                    // text.
                    step = selected(from, pick(size - from + 1));
                    break;
                }
                case 4:
                    step = pasted(text(4));
                    break;
                case 5:
                    step = dropped(text(3), pick(size + 1));
                    break;
                case 6:
                    step = undone();
                    break;
                case 7:
                    step = redone();
                    break;
                case 8:
                    step = composed(text(2));
                    break;
                case 9:
                    step = Step{Step::Backspace, {}};
                    break;
                case 10:
                case 11:
                    step = keyed(kKeys[pick(int(std::size(kKeys)))].name);
                    break;
                case 12: {
                    // Selection and Cursor attributes, possibly out of the text's range.
                    step = committed(text(2), pick(5) - 2, pick(3));
                    if (pick(2))
                        step.selectionStart = pick(size + 4) - 1;
                    step.selectionLength = pick(5) - 2;
                    if (pick(2))
                        step.preedit = text(1);
                    break;
                }
                default:
                    // Replaced ranges that start before the text or run past its end.
                    step = committed(text(3), pick(size + 5) - size - 2, pick(size + 3));
                    break;
                }
                // Every step is recorded before it runs, so a failure message lists the one that
                // failed too.
                done << step.describe();
                const QString textBefore = m_field->text();
                const QString stateBefore = where(m_field);
                const qsizetype askedBefore = delegate.asked.size();
                apply(m_field, step);
                const QByteArray at =
                    QStringLiteral("seed %1: %2\n  text %3\n  model %4\n  %5")
                        .arg(seed)
                        .arg(done.join(QStringLiteral(", ")), m_field->text(), delegate.model, where(m_field))
                        .toUtf8();
                QVERIFY2(delegate.outOfRange.isEmpty(), at.constData());
                QVERIFY2(!m_field->text().contains(QLatin1Char(';')), at.constData());
                // The text must equal the model, so nothing reached the text that the delegate was
                // not asked to take.
                QVERIFY2(m_field->text() == delegate.model, at.constData());
                QVERIFY2(isSound(m_field), at.constData());
                // The step asked exactly once and that call held ";", so the delegate refused it.
                const bool refusedAlone = delegate.asked.size() == askedBefore + 1
                                          && delegate.asked.last().replacement.contains(QLatin1Char(';'));
                // A typed text is an action per character.
                const bool oneAction = step.kind != Step::Type || step.text.toUcs4().size() == 1;
                // Compose and Select are left out; their own effect on the field may change the
                // state even when no edit is taken.
                if (refusedAlone && oneAction && step.kind != Step::Compose && step.kind != Step::Select)
                    QVERIFY2(m_field->text() == textBefore && where(m_field) == stateBefore,
                             QByteArray(at + "\n  before: " + stateBefore.toUtf8()).constData());
            }
        }
        m_field->setDelegate(nullptr);
    }

    void tagAndPlaceholder()
    {
        // The tag is read back both through the free platform::tag function and through the
        // member.
        m_field->setTag(1000);
        m_field->setPlaceholder(QStringLiteral("请输入发票代码"));
        QCOMPARE(platform::tag(m_field), 1000);
        QCOMPARE(m_field->tag(), 1000);
        QCOMPARE(m_field->placeholderText(), QStringLiteral("请输入发票代码"));
    }

private:
    // Owns the window and, through it, both fields; the raw field pointers are only valid between
    // init() and cleanup().
    std::unique_ptr<QWidget> m_window;
    TextField *m_field = nullptr;
    TextField *m_other = nullptr;
    std::unique_ptr<LimitDelegate> m_delegate;
};

LQ_PLATFORM_TEST_MAIN(TestTextField)

#include "tst_textfield.moc"
