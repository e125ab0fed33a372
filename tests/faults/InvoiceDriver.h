#pragma once

#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "screens/invoice/FpcxViewController.h"

#include <QStringList>

#include <memory>

class QPushButton;
namespace platform {
class TableView;
class TextField;
} // namespace platform

// The invoice screen in a window, driven as a user would: the one screen whose every request
// goes through the plain base screen's cycle, so the service faults are tried on it.
class InvoiceDriver
{
public:
    InvoiceDriver();
    ~InvoiceDriver();

    // Types a code and number and taps "查询".
    void query(const QString &code = QStringLiteral("144031400110"),
               const QString &number = QStringLiteral("01234567"));
    // The result table's section titles, in order.
    QStringList lines() const;
    // The text of the overlay, empty when none is shown.
    QString tip() const;
    bool busy() const;
    bool inQueryState() const;
    QString fieldText(int tag) const;

    std::shared_ptr<FpcxViewController> screen;

private:
    platform::TextField *field(int tag) const;
    QPushButton *button(const char *name) const;
    platform::TableView *table() const;

    std::unique_ptr<platform::Window> m_window;
    std::shared_ptr<platform::NavigationController> m_nav;
};
