#pragma once

#include <QWebEnginePage>

#include <functional>

class QWebEngineCertificateError;

namespace platform {

// The engine page behind a WebView: asks a decider about every navigation, and accepts a
// certificate the engine does not know only when it leads to the configured extra CA.
class WebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    using Decider = std::function<bool(const QUrl &url, NavigationType type, bool isMainFrame)>;

    explicit WebPage(QWebEngineProfile *profile, QObject *parent = nullptr);

    void setDecider(Decider decider) { m_decider = std::move(decider); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;

private:
    void onCertificateError(const QWebEngineCertificateError &error);

    Decider m_decider;
};

} // namespace platform
