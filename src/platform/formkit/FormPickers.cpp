/*
 * Builds overlay pickers that lay themselves over a given widget rather than opening a window.
 * Each constructor hands itself to coverWithPanel, which makes it a dimmed child covering that
 * widget and returns a white bottom panel plus its layout through an out parameter. The
 * constructor fills the panel, wires its controls, then raises and shows itself. A pick or a
 * cancel calls close(), which with WA_DeleteOnClose schedules the picker's deletion; a pick then
 * runs the caller's callback with the chosen row or date.
 */
#include "platform/formkit/FormPickers.h"

#include "platform/ui/Clock.h"
#include "platform/ui/Label.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

// The dimmed cover and the white panel at the bottom that every picker has.
QWidget *coverWithPanel(QWidget *picker, QWidget *over, const QString &title, QVBoxLayout **panelLayout)
{
    // Parenting to `over` makes the picker a child overlay instead of a top-level window.
    picker->setParent(over);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    // Palettes rather than style sheets: a sheet here would restyle the calendar inside.
    picker->setAutoFillBackground(true);
    QPalette dim = picker->palette();
    // Alpha 90 of 255 leaves the form visible but dimmed under the cover.
    dim.setColor(QPalette::Window, QColor(0, 0, 0, 90));
    picker->setPalette(dim);
    picker->setGeometry(over->rect());

    auto *outer = new QVBoxLayout(picker);
    outer->setContentsMargins(0, 0, 0, 0);
    // The stretch above the panel takes all spare height, pushing the panel against the bottom
    // edge.
    outer->addStretch(1);
    auto *panel = new QWidget(picker);
    panel->setObjectName(QStringLiteral("pickerPanel"));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    outer->addWidget(panel);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 8, 0, 8);
    // An empty title adds no label, so the content starts right at the panel's top margin.
    if (!title.isEmpty()) {
        auto *label = new Label(title, panel);
        label->setAlignment(Qt::AlignCenter);
        QPalette grey = label->palette();
        grey.setColor(QPalette::WindowText, QColor(0x6d, 0x6d, 0x72));
        label->setPalette(grey);
        layout->addWidget(label);
    }
    *panelLayout = layout;
    return panel;
}

void showOver(QWidget *picker)
{
    picker->raise();
    picker->show();
}

} // namespace

FormChoicePicker::FormChoicePicker(QWidget *over, const QString &title, const QStringList &items, int selected,
                                   std::function<void(int)> picked)
{
    setObjectName(QStringLiteral("formChoicePicker"));
    QVBoxLayout *layout = nullptr;
    m_panel = coverWithPanel(this, over, title, &layout);
    m_list = new QListWidget(m_panel);
    m_list->setObjectName(QStringLiteral("choiceList"));
    m_list->setStyleSheet(QStringLiteral("QListWidget{background:white;border:none;}"
                                         "QListWidget::item{min-height:44px;padding-left:15px;}"));
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QListWidgetItem(items.at(i), m_list);
        // Only the row at `selected` is checked; -1 or an out-of-range position checks none.
        item->setCheckState(i == selected ? Qt::Checked : Qt::Unchecked);
        // Without Qt::ItemIsUserCheckable a click does not toggle the check mark; it only triggers
        // itemClicked below.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    // Example: `over` 600 high allows a 400-pixel list; 90 high gives the floor of 88, two
    // 44-pixel rows.
    m_list->setMaximumHeight(qMax(88, over->height() * 2 / 3));
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this, picked](QListWidgetItem *item) {
        // The row is read before close(), which schedules deletion of the picker and its list; the
        // callback then runs with the overlay already hidden.
        const int row = m_list->row(item);
        close();
        if (picked)
            picked(row);
    });
    showOver(this);
}

void FormChoicePicker::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap on the dimmed cover outside the panel cancels.
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
    // The base handler runs whether or not the tap closed the picker.
    QWidget::mouseReleaseEvent(event);
}

FormDatePicker::FormDatePicker(QWidget *over, const QString &title, const QDate &date,
                               std::function<void(QDate)> picked)
{
    setObjectName(QStringLiteral("formDatePicker"));
    QVBoxLayout *layout = nullptr;
    QWidget *panel = coverWithPanel(this, over, title, &layout);
    m_calendar = new QCalendarWidget(panel);
    m_calendar->setObjectName(QStringLiteral("calendar"));
    // An invalid date opens the calendar on Clock::today() instead.
    m_calendar->setSelectedDate(date.isValid() ? date : Clock::today());
    layout->addWidget(m_calendar);

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(QStringLiteral("取消"), panel);
    cancel->setObjectName(QStringLiteral("cancel"));
    auto *done = new QPushButton(QStringLiteral("确定"), panel);
    done->setObjectName(QStringLiteral("done"));
    for (QPushButton *button : {cancel, done}) {
        button->setMinimumHeight(40);
        button->setStyleSheet(QStringLiteral("QPushButton{background:white;border:none;color:#007aff;}"));
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // The cancel button closes without calling `picked`.
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(done, &QPushButton::clicked, this, [this, picked] {
        // Clicking dates only moves the selection; the date is taken when the done button is
        // pressed.
        const QDate chosen = m_calendar->selectedDate();
        close();
        if (picked)
            picked(chosen);
    });
    showOver(this);
}

} // namespace platform
