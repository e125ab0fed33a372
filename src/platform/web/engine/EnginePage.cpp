/*
 * The engine module's page forwards each navigation request to its client with the type
 * translated. It resolves certificate errors by accepting only an overridable unknown-authority
 * error whose chain verifies against the client's CA file; otherwise it tells the client and
 * rejects. Without a client, every navigation is accepted and every certificate error is rejected.
 */
#include "platform/web/engine/EnginePage.h"

#include "platform/web/CertificateTrust.h"
#include "platform/web/WebEngine.h"

#include <QWebEngineCertificateError>
#include <QWebEngineSettings>

namespace platform {

namespace {
WebViewNavigationType toNavigationType(QWebEnginePage::NavigationType type)
{
    switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
        return WebViewNavigationType::LinkClicked;
    case QWebEnginePage::NavigationTypeFormSubmitted:
        return WebViewNavigationType::FormSubmitted;
    case QWebEnginePage::NavigationTypeBackForward:
        return WebViewNavigationType::BackForward;
    case QWebEnginePage::NavigationTypeReload:
        return WebViewNavigationType::Reload;
    // Typed, redirected and all remaining navigation types map to Other.
    default:
        return WebViewNavigationType::Other;
    }
}
} // namespace

EnginePage::EnginePage(QWebEngineProfile *profile, WebEngineClient *client)
    : QWebEnginePage(profile)
    , m_client(client)
{
    // Without this, page navigations to the client's own schemes never reach the decision.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowAllUnknownUrlSchemes);
    connect(this, &QWebEnginePage::certificateError, this, &EnginePage::onCertificateError);
}

bool EnginePage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    return m_client ? m_client->acceptNavigation(url, toNavigationType(type), isMainFrame) : true;
}

void EnginePage::onCertificateError(const QWebEngineCertificateError &error)
{
    // Copies share the engine's request, so answering this one answers the engine.
    QWebEngineCertificateError answer = error;
    // Errors of any other type, such as an expired certificate, are rejected without a chain
    // check.
    const bool unknownAuthority = error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid;
    // An empty path makes chainVerifiesAgainstCaFile return false, so the error is then rejected.
    const QString caFile = m_client ? m_client->trustedCaFile() : QString();
    if (unknownAuthority && error.isOverridable()
        && chainVerifiesAgainstCaFile(error.certificateChain(), error.url().host(), caFile)) {
        answer.acceptCertificate();
        return;
    }
    if (m_client)
        m_client->certificateRefused(error.url(), error.description());
    answer.rejectCertificate();
}

} // namespace platform
