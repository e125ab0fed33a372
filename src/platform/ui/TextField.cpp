#include "platform/ui/TextField.h"

#include "platform/ui/ViewTags.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

#include <functional>

namespace platform {

namespace {

struct Edit {
    int location = 0;
    int length = 0;
    QString replacement;
};

// Works out which range of `before` became what in `after`. The line edit changes text at
// the selection or the cursor, so a replaced selection is tried first. Otherwise the range
// between the unchanged start and end changed; when nothing in it is kept (only an insertion
// or only a deletion), it is placed where the cursor ended up, which is ambiguous only within
// runs of equal characters. An input method may replace text away from both.
Edit describeEdit(const QString &before, const QString &after, int selectionStart, int selectionLength,
                  int newCursor)
{
    const int lenB = int(before.size());
    const int lenA = int(after.size());
    if (selectionStart >= 0 && selectionLength > 0 && selectionStart + selectionLength <= lenB) {
        const int s = selectionStart;
        const int e = selectionStart + selectionLength;
        if (lenA >= s + (lenB - e) && QStringView(after).left(s) == QStringView(before).left(s)
            && QStringView(after).right(lenB - e) == QStringView(before).mid(e)) {
            return {s, e - s, after.mid(s, lenA - s - (lenB - e))};
        }
    }
    const int m = qMin(lenA, lenB);
    int prefix = 0;
    while (prefix < m && before.at(prefix) == after.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < m && before.at(lenB - 1 - suffix) == after.at(lenA - 1 - suffix))
        ++suffix;
    if (prefix + suffix < m)
        return {prefix, lenB - prefix - suffix, after.mid(prefix, lenA - prefix - suffix)};
    const int inserted = lenA - m;
    const int low = qMax(0, m - suffix);
    const int location = qBound(low, newCursor - inserted, qMax(low, prefix));
    const int keptAfter = m - location;
    return {location, lenB - location - keptAfter, after.mid(location, lenA - location - keptAfter)};
}

bool isEditingEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::InputMethod:
    case QEvent::Drop:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

Qt::EnterKeyType enterKeyFor(ReturnKeyType type)
{
    switch (type) {
    case ReturnKeyType::Default: return Qt::EnterKeyDefault;
    case ReturnKeyType::Go: return Qt::EnterKeyGo;
    case ReturnKeyType::Next: return Qt::EnterKeyNext;
    case ReturnKeyType::Search:
    case ReturnKeyType::Google:
    case ReturnKeyType::Yahoo: return Qt::EnterKeySearch;
    case ReturnKeyType::Send: return Qt::EnterKeySend;
    case ReturnKeyType::Done: return Qt::EnterKeyDone;
    case ReturnKeyType::Join:
    case ReturnKeyType::Route:
    case ReturnKeyType::EmergencyCall: return Qt::EnterKeyReturn;
    }
    return Qt::EnterKeyDefault;
}

} // namespace

// Sees every change before the line edit commits it; refusing makes the line edit undo it.
class TextField::EditGuard : public QValidator
{
public:
    explicit EditGuard(TextField *field) : QValidator(field), m_field(field) {}

    State validate(QString &input, int &pos) const override
    {
        TextField *f = m_field;
        if (!f->m_allowUserEdit || input == f->m_last.text)
            return Acceptable;
        // One user action makes one edit; changes that handlers make in reaction are code's.
        f->m_allowUserEdit = false;
        const Edit edit =
            describeEdit(f->m_last.text, input, f->m_last.selectionStart, f->m_last.selectionLength, pos);
        if (!f->askDelegate(edit.location, edit.length, edit.replacement)) {
            f->m_refused = true;
            return Invalid;
        }
        f->m_last.text = input;
        return Acceptable;
    }

private:
    TextField *m_field;
};

TextField::TextField(QWidget *parent)
    : QLineEdit(parent)
{
    init();
}

TextField::TextField(const QRect &frame, QWidget *parent)
    : QLineEdit(parent)
{
    setGeometry(frame);
    init();
}

TextField::~TextField() = default;

void TextField::init()
{
    setValidator(new EditGuard(this));
    setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(this, &QLineEdit::returnPressed, this, [this] {
        m_allowUserEdit = false;
        if (TextFieldDelegate *d = m_delegate.get())
            d->textFieldShouldReturn(this);
    });
    applyStyle();
}

bool TextField::askDelegate(int location, int length, const QString &replacement)
{
    TextFieldDelegate *d = m_delegate.get();
    return !d || d->shouldChangeCharactersInRange(this, location, length, replacement);
}

TextField::Shown TextField::shown() const
{
    const bool selected = hasSelectedText();
    return {text(), cursorPosition(), selected ? selectionStart() : -1, selected ? selectionLength() : 0};
}

// Puts the field back as the user saw it before a refused action. Qt takes a refused edit back
// through its undo history, which misses what it did outside it, so nothing of its own
// taking-back is relied on.
void TextField::restore(const Shown &before)
{
    if (text() != before.text)
        setText(before.text); // also forgets the history, which no longer matches the text
    if (shown() == before)
        return;
    if (before.selectionLength == 0) {
        deselect();
        setCursorPosition(before.cursor);
    } else if (before.cursor == before.selectionStart) {
        setSelection(before.selectionStart + before.selectionLength, -before.selectionLength);
    } else {
        setSelection(before.selectionStart, before.selectionLength);
    }
}

// Qt can leave a selection that starts before the text (its redo of a typed-over selection) or
// a cursor past its end (moved by keys over text in composition), from which its next edit reads
// outside the text: nothing is selected then, and the cursor goes to the end.
void TextField::settle()
{
    const int size = int(text().size());
    if (hasSelectedText() && (selectionStart() < 0 || selectionEnd() > size))
        deselect();
    if (cursorPosition() > size)
        setCursorPosition(size);
}

bool TextField::event(QEvent *event)
{
    if (event->type() == QEvent::DragEnter)
        m_beforeDrag = shown();
    else if (event->type() == QEvent::DragLeave)
        m_beforeDrag.reset();
    if (!isEditingEvent(event->type()))
        return QLineEdit::event(event);
    std::optional<Shown> began;
    if (event->type() == QEvent::Drop)
        began.swap(m_beforeDrag);
    bool result = false;
    runAsUserEdit([&] { result = QLineEdit::event(event); }, began);
    return result;
}

void TextField::guardedUndoRedo(bool redo)
{
    if (isReadOnly())
        return;
    const Shown before = shown();
    m_allowUserEdit = false;
    if (redo)
        QLineEdit::redo();
    else
        QLineEdit::undo();
    settle();
    const QString after = text();
    if (after == before.text)
        return;
    const Edit edit =
        describeEdit(before.text, after, before.selectionStart, before.selectionLength, cursorPosition());
    if (askDelegate(edit.location, edit.length, edit.replacement))
        return;
    // Step back the other way so that the history stays usable.
    if (redo)
        QLineEdit::undo();
    else
        QLineEdit::redo();
    restore(before);
}

void TextField::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Undo || event == QKeySequence::Redo) {
        guardedUndoRedo(event == QKeySequence::Redo);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TextField::inputMethodEvent(QInputMethodEvent *event)
{
    // A commit's replaced range counts from the cursor once the selection has gone. Qt mishandles
    // a range that runs past the end of the text: it pads the text with spaces up to the range's
    // start, which taking back a refused commit leaves behind, and it leaves the range selected,
    // so that the next commit is measured from there. Nothing lies past the end to replace, so
    // the range stops at the end.
    if (event->commitString().isEmpty() && event->replacementLength() == 0) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const int selected = hasSelectedText() ? selectionLength() : 0;
    const int cursor = selected > 0 ? selectionStart() : cursorPosition();
    const int size = int(text().size()) - selected;
    const int start = qBound(0, cursor + event->replacementStart(), size);
    const int end = qBound(start, start + event->replacementLength(), size);
    if (start - cursor == event->replacementStart() && end - start == event->replacementLength()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent inText(event->preeditString(), event->attributes());
    inText.setCommitString(event->commitString(), start - cursor, end - start);
    QLineEdit::inputMethodEvent(&inText);
    event->setAccepted(inText.isAccepted());
}

// `began` is how the field was when the action began, if that was before this event.
void TextField::runAsUserEdit(const std::function<void()> &edit, const std::optional<Shown> &began)
{
    const bool outer = m_allowUserEdit;
    const bool outerRefused = m_refused;
    m_last = shown();
    const Shown before = began.value_or(m_last);
    m_allowUserEdit = true;
    m_refused = false;
    edit();
    m_allowUserEdit = outer;
    if (m_refused)
        restore(before);
    m_refused = outerRefused;
    settle();
}

void TextField::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu stays open after this handler returns, so its editing actions are routed
    // through the delegate here.
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        const QString name = action->objectName();
        std::function<void()> edit;
        if (name == QLatin1String("edit-undo"))
            edit = [this] { guardedUndoRedo(false); };
        else if (name == QLatin1String("edit-redo"))
            edit = [this] { guardedUndoRedo(true); };
        else if (name == QLatin1String("edit-cut"))
            edit = [this] { runAsUserEdit([this] { cut(); }); };
        else if (name == QLatin1String("edit-paste"))
            edit = [this] { runAsUserEdit([this] { paste(); }); };
        else if (name == QLatin1String("edit-delete"))
            edit = [this] { runAsUserEdit([this] { del(); }); };
        if (edit) {
            action->disconnect(this);
            connect(action, &QAction::triggered, this, edit);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void TextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_clearsOnBeginEditing && !text().isEmpty())
        clear();
    if (TextFieldDelegate *d = m_delegate.get())
        d->textFieldDidBeginEditing(this);
}

void TextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (TextFieldDelegate *d = m_delegate.get())
        d->textFieldDidEndEditing(this);
}

void TextField::becomeFirstResponder()
{
    setFocus(Qt::OtherFocusReason);
}

void TextField::resignFirstResponder()
{
    if (hasFocus())
        clearFocus();
}

QVariant TextField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnterKeyType)
        return int(enterKeyFor(m_returnKeyType));
    return QLineEdit::inputMethodQuery(query);
}

void TextField::setSecureTextEntry(bool secure)
{
    setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal);
}

void TextField::setReturnKeyType(ReturnKeyType type)
{
    m_returnKeyType = type;
}

void TextField::setKeyboardType(KeyboardType type)
{
    m_keyboardType = type;
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (type) {
    case KeyboardType::Default: break;
    case KeyboardType::NumbersAndPunctuation: hints = Qt::ImhPreferNumbers; break;
    case KeyboardType::NumberPad: hints = Qt::ImhDigitsOnly; break;
    case KeyboardType::PhonePad: hints = Qt::ImhDialableCharactersOnly; break;
    case KeyboardType::EmailAddress: hints = Qt::ImhEmailCharactersOnly; break;
    case KeyboardType::DecimalPad: hints = Qt::ImhFormattedNumbersOnly; break;
    }
    setInputMethodHints(hints);
}

void TextField::setBorderStyle(TextBorderStyle style)
{
    m_borderStyle = style;
    applyStyle();
}

void TextField::setLayerBorder(const QColor &color, qreal width, qreal cornerRadius)
{
    m_borderColor = color;
    m_borderWidth = width;
    m_cornerRadius = cornerRadius;
    applyStyle();
}

void TextField::setBackgroundColor(const QColor &color)
{
    m_background = color;
    applyStyle();
}

void TextField::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyStyle();
}

int TextField::tag() const
{
    return platform::tag(this);
}

void TextField::setTag(int tag)
{
    platform::setTag(this, tag);
}

void TextField::applyStyle()
{
    auto rgba = [](const QColor &c) {
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
    };
    QString border;
    QString background = QStringLiteral("transparent");
    qreal radius = 0;
    switch (m_borderStyle) {
    case TextBorderStyle::None: border = QStringLiteral("none"); break;
    case TextBorderStyle::Line: border = QStringLiteral("1px solid black"); break;
    case TextBorderStyle::Bezel:
        border = QStringLiteral("1px inset rgb(160,160,160)");
        background = QStringLiteral("white");
        break;
    case TextBorderStyle::RoundedRect:
        border = QStringLiteral("1px solid rgb(204,204,204)");
        background = QStringLiteral("white");
        radius = 5;
        break;
    }
    if (m_borderWidth > 0 && m_borderColor.isValid())
        border = QStringLiteral("%1px solid %2").arg(m_borderWidth).arg(rgba(m_borderColor));
    if (m_cornerRadius > 0)
        radius = m_cornerRadius;
    if (m_background.isValid())
        background = rgba(m_background);
    // A border keeps the text off its edge; without one the text starts where the field does.
    const bool bordered = m_borderStyle != TextBorderStyle::None || (m_borderWidth > 0 && m_borderColor.isValid());
    QString style = QStringLiteral("QLineEdit{border:%1;border-radius:%2px;background:%3;padding:0 %4px;")
                        .arg(border)
                        .arg(radius)
                        .arg(background)
                        .arg(bordered ? 4 : 0);
    if (m_textColor.isValid())
        style += QStringLiteral("color:%1;").arg(rgba(m_textColor));
    style += QLatin1Char('}');
    setStyleSheet(style);
}

} // namespace platform
