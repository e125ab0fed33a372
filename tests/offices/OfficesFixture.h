#pragma once

#include "app/TAVOAppDelegate.h"
#include "model/TaxLocationObject.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

#include <QString>

#include <memory>

// One window with a navigation stack over a plain root screen, the application delegate
// holding the run's state, and the bureau's tax-office feed as the configuration's text.
class OfficesFixture
{
public:
    OfficesFixture();
    ~OfficesFixture();

    platform::NavigationController *nav() const { return m_nav.get(); }
    TAVOAppDelegate &app() { return *m_app; }

    static TaxLocationPtr office(const QString &name, float lat, float lng, const QString &worktime = QString());
    // Loads the stand-in's tax-office feed into the configuration, once per run.
    static void loadTaxLocationFeed();

private:
    std::unique_ptr<TAVOAppDelegate> m_app;
    std::shared_ptr<platform::NavigationController> m_nav;
};
