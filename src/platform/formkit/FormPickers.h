#pragma once

#include <QDate>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QListWidget;

namespace platform {

// Pickers shown as overlays over a form screen's view (never blocking dialogs). Each one
// removes itself once the user picked or cancelled.

// A list of items; tapping one picks it.
class FormChoicePicker : public QWidget
{
    Q_OBJECT
public:
    FormChoicePicker(QWidget *over, const QString &title, const QStringList &items, int selected,
                     std::function<void(int)> picked);
    QListWidget *list() const { return m_list; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QListWidget *m_list = nullptr;
    QWidget *m_panel = nullptr;
};

// A calendar with "确定" and "取消".
class FormDatePicker : public QWidget
{
    Q_OBJECT
public:
    FormDatePicker(QWidget *over, const QString &title, const QDate &date, std::function<void(QDate)> picked);
    QCalendarWidget *calendar() const { return m_calendar; }

private:
    QCalendarWidget *m_calendar = nullptr;
};

} // namespace platform
