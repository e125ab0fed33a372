#pragma once

#include <QWebEnginePage>

class QWebEngineCertificateError;

namespace platform {

class WebEngineClient;

// The engine page behind a web view: asks its client about every navigation, and accepts a
// certificate the engine does not know only when it leads to the client's extra CA.
class EnginePage : public QWebEnginePage
{
    Q_OBJECT
public:
    EnginePage(QWebEngineProfile *profile, WebEngineClient *client);

    // Cleared before the client goes away.
    void setClient(WebEngineClient *client) { m_client = client; }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    void onCertificateError(const QWebEngineCertificateError &error);

    WebEngineClient *m_client;
};

} // namespace platform
