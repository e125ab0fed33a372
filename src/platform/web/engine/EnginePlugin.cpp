#include "platform/web/engine/EnginePlugin.h"

#include "platform/web/engine/EngineView.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

// QtWebEngine's set-up of the OpenGL context its pages share with the windows, made for
// calling once the application exists. Exported by QtWebEngineCore, declared only in its
// private headers.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

namespace platform {

EnginePlugin::EnginePlugin()
{
    // Linked into the executable, QtWebEngine does this while the application is made; loaded
    // later, it finds no shared context and fails on its first page.
    QtWebEngineCore::initialize();
}

QWebEngineProfile *EnginePlugin::profile() const
{
    if (!m_profile) {
        // No storage name: off the record. Parented to the application so it goes after
        // the windows and their pages.
        m_profile = new QWebEngineProfile(QCoreApplication::instance());
        m_engineAgent = m_profile->httpUserAgent();
    }
    return m_profile;
}

std::unique_ptr<WebEnginePage> EnginePlugin::createPage(WebEngineClient *client, QWidget *parent)
{
    return std::make_unique<EngineView>(profile(), client, parent);
}

QString EnginePlugin::defaultUserAgent() const
{
    profile();
    return m_engineAgent;
}

QString EnginePlugin::userAgent() const
{
    return profile()->httpUserAgent();
}

void EnginePlugin::setUserAgent(const QString &agent)
{
    profile()->setHttpUserAgent(agent);
}

} // namespace platform
