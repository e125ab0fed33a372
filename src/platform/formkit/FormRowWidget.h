#pragma once

#include "platform/formkit/FormElement.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {

class FormEntryElement;

// One row of the form table: draws its element with the element's appearance and reports
// taps. The element stays owned by its section; the row only refers to it.
class FormRowWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 44;

    FormRowWidget(FormElementPtr element, std::function<void(FormElement &)> onTap, QWidget *parent = nullptr);

    FormElement *element() const { return m_element.get(); }
    // Shows the element's current state.
    void refresh();

    QLineEdit *lineEdit() const { return m_edit; }
    QPushButton *button() const { return m_button; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildButton();
    void buildEntry(FormEntryElement &entry);
    void buildLine();
    void entryEdited(const QString &text);
    void entryReturned();

    FormElementPtr m_element;
    std::function<void(FormElement &)> m_onTap;
    QLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_badge = nullptr;
    QLabel *m_chevron = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_button = nullptr;
    bool m_pressed = false;
};

} // namespace platform
