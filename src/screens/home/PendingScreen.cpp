/*
 * Builds a placeholder screen that shows the given title in bold blue over a grey note, centred on
 * a white view, and shows the navigation bar each time it is about to appear; the screen name is
 * only stored for the accessor.
 */
#include "screens/home/PendingScreen.h"

#include "platform/ui/NavigationController.h"

#include <QLabel>
#include <QVBoxLayout>

PendingScreen::PendingScreen(const QString &screenName, const QString &title, QObject *parent)
    : TavoViewController(parent), m_screenName(screenName), m_headerTitle(title)
{
    setHeaderTitle(title);
}

void PendingScreen::viewDidLoad()
{
    TavoViewController::viewDidLoad();
    view()->setStyleSheet(QStringLiteral("background-color:white;"));
    auto *layout = new QVBoxLayout(view());
    auto *name = new QLabel(m_headerTitle, view());
    name->setAlignment(Qt::AlignCenter);
    name->setStyleSheet(QStringLiteral("color:#428bca;font-size:20px;font-weight:bold;"));
    auto *note = new QLabel(QStringLiteral("此功能即将开放"), view());
    note->setAlignment(Qt::AlignCenter);
    note->setStyleSheet(QStringLiteral("color:#8a8f96;font-size:14px;"));
    // The two stretches share the spare height equally, so the title and the note sit together in
    // the vertical middle of the view.
    layout->addStretch();
    layout->addWidget(name);
    layout->addWidget(note);
    layout->addStretch();
}

void PendingScreen::viewWillAppear(bool animated)
{
    TavoViewController::viewWillAppear(animated);
    // Plain screens show the bar themselves when they come into view.
    if (platform::NavigationController *nav = navigationController())
        nav->setNavigationBarHidden(false, animated);
}
