#pragma once

#include "platform/formkit/FormElement.h"
#include "platform/formkit/FormRowMetrics.h"
#include "platform/ui/TextField.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

namespace platform {

class FormEntryElement;

// One row of the form table: draws an element of its kind with the element's appearance and
// reports taps. The form table hands a row that left the screen to another element of the
// same kind. The element stays owned by its section; what the user types lives in the element.
class FormRowWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = FormRowMetrics::kRowHeight;

    FormRowWidget(FormRowKind kind, std::function<void(FormElement &)> onTap, QWidget *parent = nullptr);
    ~FormRowWidget() override;

    FormRowKind kind() const { return m_kind; }
    FormElement *element() const { return m_element.get(); }
    // Shows the element, which is of the row's kind; null leaves the row empty.
    void setElement(FormElementPtr element);
    // Shows the element's current state.
    void refresh();
    // A line along the bottom edge, below the row's content (every row of a section but its last).
    void setSeparator(bool separator);
    bool hasSeparator() const { return m_separator; }

    TextField *lineEdit() const { return m_edit; }
    QPushButton *button() const { return m_button; }

signals:
    // Return on an entry whose return key is "next".
    void nextEntryRequested();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    class EntryGuard;

    void buildButton();
    void buildEntry();
    void buildLine();
    // Leaves the entry's field as a new one is.
    void clearEntry();
    void placeParts();
    void entryEdited(const QString &text);
    void entryReturned();

    FormRowKind m_kind;
    FormElementPtr m_element;
    std::function<void(FormElement &)> m_onTap;
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_chevron = nullptr;
    TextField *m_edit = nullptr;
    std::unique_ptr<EntryGuard> m_entryGuard;
    QPushButton *m_button = nullptr;
    bool m_pressed = false;
    bool m_separator = false;
};

} // namespace platform
