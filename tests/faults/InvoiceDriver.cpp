#include "InvoiceDriver.h"

#include "platform/hud/ProgressHUD.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewTags.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
class RootScreen : public platform::ViewController
{
};
} // namespace

InvoiceDriver::InvoiceDriver()
    : m_window(std::make_unique<platform::Window>(QRect(0, 0, 320, 568)))
    , m_nav(std::make_shared<platform::NavigationController>(std::make_shared<RootScreen>()))
{
    m_window->setRootViewController(m_nav);
    m_window->makeKeyAndVisible();
    screen = std::make_shared<FpcxViewController>();
    m_nav->pushViewController(screen, false);
}

InvoiceDriver::~InvoiceDriver()
{
    for (platform::AlertView *alert : platform::AlertView::visibleAlerts())
        alert->tapButton(0);
    m_nav.reset();
    screen.reset();
    m_window.reset();
}

void InvoiceDriver::query(const QString &code, const QString &number)
{
    field(1000)->clear();
    field(1001)->clear();
    QTest::keyClicks(field(1000), code);
    QTest::keyClicks(field(1001), number);
    QTest::mouseClick(button("queryButton"), Qt::LeftButton);
}

QStringList InvoiceDriver::lines() const
{
    QStringList out;
    platform::TableView *t = table();
    for (int s = 0; s < t->numberOfSections(); ++s) {
        QWidget *header = t->headerViewForSection(s);
        auto *label = header ? header->findChild<QLabel *>() : nullptr;
        out << (label ? label->text() : QStringLiteral("<no header>"));
    }
    return out;
}

QString InvoiceDriver::tip() const
{
    platform::ProgressHUD *hud = screen->HUD();
    return hud && hud->isShown() ? hud->labelText() : QString();
}

bool InvoiceDriver::busy() const
{
    platform::ProgressHUD *hud = screen->HUD();
    return hud && hud->isShown() && hud->labelText().isEmpty();
}

bool InvoiceDriver::inQueryState() const
{
    return button("queryButton")->isVisible() && button("scanButton")->isVisible()
        && !button("queryMxButton")->isVisible() && !field(1002)->isVisible();
}

QString InvoiceDriver::fieldText(int tag) const
{
    return field(tag)->text();
}

platform::TextField *InvoiceDriver::field(int tag) const
{
    auto *f = platform::viewWithTag<platform::TextField>(screen->view(), tag);
    Q_ASSERT(f);
    return f;
}

QPushButton *InvoiceDriver::button(const char *name) const
{
    auto *b = screen->view()->findChild<QPushButton *>(QLatin1String(name));
    Q_ASSERT(b);
    return b;
}

platform::TableView *InvoiceDriver::table() const
{
    return screen->view()->findChild<platform::TableView *>(QStringLiteral("dataTableView"));
}
