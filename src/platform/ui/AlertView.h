#pragma once

#include "platform/ui/DelegateRef.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPushButton;
class QLabel;

namespace platform {

class AlertView;

class AlertViewDelegate
{
public:
    virtual ~AlertViewDelegate() = default;
    // Called once the alert has gone; index 0 is the cancel button when there is one.
    virtual void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) {}
};

// A modal message box drawn as an overlay over the key window: it dims the screens below
// and takes their input until one of its buttons is tapped. It never blocks the event loop.
// The alert deletes itself after the tap has been reported.
class AlertView : public QWidget
{
    Q_OBJECT
public:
    AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
              const QString &cancelButtonTitle, const QStringList &otherButtonTitles);
    ~AlertView() override;

    void show();
    bool isShown() const { return m_shown; }

    QString title() const { return m_title; }
    QString message() const { return m_message; }
    // Cancel first (when there is one), then the others in the given order.
    QStringList buttonTitles() const { return m_buttonTitles; }
    int numberOfButtons() const { return int(m_buttonTitles.size()); }
    int cancelButtonIndex() const { return m_hasCancel ? 0 : -1; }
    QString buttonTitleAtIndex(int index) const { return m_buttonTitles.value(index); }
    int addButtonWithTitle(const QString &title);

    int tag() const { return m_tag; }
    void setTag(int tag);

    AlertViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(AlertViewDelegate *delegate) { m_delegate.reset(delegate); }

    // Acts as a tap on the button: dismisses, then reports the index (tests and tours).
    void tapButton(int index);
    // Dismisses as if the button had been tapped.
    void dismissWithClickedButtonIndex(int index, bool animated = false);
    // The button widget at an index (tests read its text and tap it).
    QPushButton *button(int index) const { return m_buttons.value(index); }

    // Alerts on screen, oldest first; the newest is in front.
    static QList<AlertView *> visibleAlerts();

signals:
    void buttonClicked(int buttonIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void attach();
    void layoutBox();
    void finish(int index);

    QString m_title;
    QString m_message;
    QStringList m_buttonTitles;
    bool m_hasCancel = false;
    int m_tag = 0;
    DelegateRef<AlertViewDelegate> m_delegate;
    bool m_shown = false;
    bool m_finished = false;

    QWidget *m_box = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_messageLabel = nullptr;
    QList<QPushButton *> m_buttons;
    QPointer<QWidget> m_host;
    QPointer<QWidget> m_previousFocus;
};

} // namespace platform
