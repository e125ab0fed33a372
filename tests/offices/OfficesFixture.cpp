/*
 * Builds the world each offices test runs in: an application delegate owning a 320x568 window
 * whose root is a navigation controller over an empty view controller. It also makes tax-office
 * records and loads the tax-office feed text into the global configuration. Tests push their
 * screens onto the navigation controller that the constructor places in the window.
 */
#include "OfficesFixture.h"

#include "model/JsonConfigObject.h"
#include "platform/ui/ViewController.h"

#include <QFile>

OfficesFixture::OfficesFixture()
    : m_app(std::make_unique<TAVOAppDelegate>())
{
    auto root = std::make_shared<platform::ViewController>();
    m_nav = std::make_shared<platform::NavigationController>(root);
    auto window = std::make_unique<platform::Window>(QRect(0, 0, 320, 568));
    window->setRootViewController(m_nav);
    window->makeKeyAndVisible();
    m_app->setWindow(std::move(window));
}

OfficesFixture::~OfficesFixture() = default;

TaxLocationPtr OfficesFixture::office(const QString &name, float lat, float lng, const QString &worktime)
{
    auto o = std::make_shared<TaxLocationObject>();
    o->name = name;
    o->lat = lat;
    o->lng = lng;
    // The address is the name plus a fixed suffix, so tests can match the panel's 地址: label
    // against o->addr.
    o->addr = name + QStringLiteral("路1号");
    o->tel = QStringLiteral("0510-1234567");
    o->worktime = worktime;
    return o;
}

void OfficesFixture::loadTaxLocationFeed()
{
    // Returns early once the configuration holds feed text, so later calls never reread the file.
    if (!gJsonConfig().taxLoc.isNull())
        return;
    QFile feed(qEnvironmentVariable("LQ_SOURCE_DIR")
               + QStringLiteral("/tools/bureau/fixtures/feeds/static/mobileSoft/app/config/taxlocation.json"));
    // If the file cannot be opened, for example because LQ_SOURCE_DIR is unset, the configuration
    // is left as it was and nothing reports it.
    if (feed.open(QIODevice::ReadOnly))
        gJsonConfig().taxLoc = QString::fromUtf8(feed.readAll());
}
