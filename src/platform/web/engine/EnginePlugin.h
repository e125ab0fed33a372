/*
 * Exposes QtWebEngine to the platform's WebEngine interface as a Qt plugin. profile() lazily makes
 * one off-the-record profile that every page from createPage shares. It records the engine's own
 * user agent at that moment for defaultUserAgent.
 */
#pragma once

#include "platform/web/WebEngine.h"

#include <QObject>
#include <QPointer>

class QWebEngineProfile;

namespace platform {

// The web engine module's entry point: QtWebEngine behind the platform's WebEngine.
class EnginePlugin : public QObject, public WebEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID LQ_WEB_ENGINE_IID)
    Q_INTERFACES(platform::WebEngine)
public:
    EnginePlugin();

    std::unique_ptr<WebEnginePage> createPage(WebEngineClient *client, QWidget *parent) override;
    QString defaultUserAgent() const override;
    QString userAgent() const override;
    void setUserAgent(const QString &agent) override;

private:
    QWebEngineProfile *profile() const;

    // A QPointer, so it reads null if the application destroys the profile; profile() then makes a
    // new one.
    mutable QPointer<QWebEngineProfile> m_profile;
    mutable QString m_engineAgent;
};

} // namespace platform
