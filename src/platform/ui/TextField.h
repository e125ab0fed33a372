#pragma once

#include "platform/ui/DelegateRef.h"

#include <QLineEdit>

#include <functional>
#include <optional>

namespace platform {

class TextField;

// Every callback is optional; the defaults accept.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;
    // Asked before every edit by the user (typing, paste, cut, deletion, drop, undo): the
    // characters [location, location + length) of the current text would be replaced by
    // `replacement`. Answering false leaves the text as it was. Changes made by code
    // (setText, clear) are not asked about.
    virtual bool shouldChangeCharactersInRange(TextField *textField, int location, int length,
                                               const QString &replacement)
    {
        return true;
    }
    // Return pressed; the field keeps the keyboard unless the delegate resigns it.
    virtual bool textFieldShouldReturn(TextField *textField) { return true; }
    virtual void textFieldDidBeginEditing(TextField *textField) {}
    virtual void textFieldDidEndEditing(TextField *textField) {}
};

enum class ReturnKeyType { Default, Go, Google, Join, Next, Route, Search, Send, Yahoo, Done, EmergencyCall };
enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
enum class KeyboardType { Default, NumbersAndPunctuation, NumberPad, PhonePad, EmailAddress, DecimalPad };

// A single-line text input with the phone platform's delegate protocol. It asks the delegate
// through the line edit's validator: do not replace it with setValidator.
class TextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextField(QWidget *parent = nullptr);
    TextField(const QRect &frame, QWidget *parent);
    ~TextField() override;

    TextFieldDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(TextFieldDelegate *delegate) { m_delegate.reset(delegate); }

    QString placeholder() const { return placeholderText(); }
    void setPlaceholder(const QString &text) { setPlaceholderText(text); }

    bool isSecureTextEntry() const { return echoMode() == QLineEdit::Password; }
    void setSecureTextEntry(bool secure);

    ReturnKeyType returnKeyType() const { return m_returnKeyType; }
    void setReturnKeyType(ReturnKeyType type);
    KeyboardType keyboardType() const { return m_keyboardType; }
    void setKeyboardType(KeyboardType type);

    bool clearsOnBeginEditing() const { return m_clearsOnBeginEditing; }
    void setClearsOnBeginEditing(bool clears) { m_clearsOnBeginEditing = clears; }

    TextBorderStyle borderStyle() const { return m_borderStyle; }
    void setBorderStyle(TextBorderStyle style);
    // A border drawn around the field, as a view layer's border colour, width and corner radius.
    void setLayerBorder(const QColor &color, qreal width, qreal cornerRadius);
    void setBackgroundColor(const QColor &color);
    void setTextColor(const QColor &color);

    int tag() const;
    void setTag(int tag);

    bool isFirstResponder() const { return hasFocus(); }
    void becomeFirstResponder();
    void resignFirstResponder();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class EditGuard;
    friend class EditGuard;

    // What the user sees of the field: its text, cursor and selection.
    struct Shown {
        QString text;
        int cursor = 0;
        int selectionStart = -1;
        int selectionLength = 0;
        bool operator==(const Shown &o) const
        {
            return text == o.text && cursor == o.cursor && selectionStart == o.selectionStart
                   && selectionLength == o.selectionLength;
        }
    };

    void init();
    void applyStyle();
    Shown shown() const;
    bool askDelegate(int location, int length, const QString &replacement);
    void guardedUndoRedo(bool redo);
    void runAsUserEdit(const std::function<void()> &edit, const std::optional<Shown> &began = std::nullopt);
    void restore(const Shown &before);
    void settle();

    DelegateRef<TextFieldDelegate> m_delegate;
    ReturnKeyType m_returnKeyType = ReturnKeyType::Default;
    KeyboardType m_keyboardType = KeyboardType::Default;
    TextBorderStyle m_borderStyle = TextBorderStyle::None;
    bool m_clearsOnBeginEditing = false;
    QColor m_borderColor;
    qreal m_borderWidth = 0;
    qreal m_cornerRadius = 0;
    QColor m_background;
    QColor m_textColor;

    // The field before the user's current edit, for telling the delegate what changes; whether
    // the delegate refused it.
    bool m_allowUserEdit = false;
    Shown m_last;
    bool m_refused = false;
    // A drag over the field moves its cursor before the drop edits it.
    std::optional<Shown> m_beforeDrag;
};

} // namespace platform
