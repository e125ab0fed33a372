/*
 * A Qt engine page that passes each navigation to an optional decider and answers certificate
 * errors itself. It accepts only an unknown-authority error whose chain verifies against the
 * configured extra CA file.
 */
#include "platform/web/WebPage.h"

#include "platform/ui/SystemLog.h"
#include "platform/web/CertificateTrust.h"
#include "platform/web/WebProfile.h"

#include <QWebEngineCertificateError>

namespace platform {

WebPage::WebPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent)
{
    connect(this, &QWebEnginePage::certificateError, this, &WebPage::onCertificateError);
}

bool WebPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    // With no decider set, every navigation is allowed.
    return m_decider ? m_decider(url, type, isMainFrame) : true;
}

void WebPage::onCertificateError(const QWebEngineCertificateError &error)
{
    // Copies share the engine's request, so answering this one answers the engine.
    QWebEngineCertificateError answer = error;
    const bool unknownAuthority = error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid;
    // With no CA file configured, the chain check returns false, so the certificate is rejected.
    if (unknownAuthority && error.isOverridable()
        && chainVerifiesAgainstCaFile(error.certificateChain(), error.url().host(), WebProfile::trustedCaFile())) {
        answer.acceptCertificate();
        return;
    }
    // User info and the query are dropped from the logged address.
    systemLog(QStringLiteral("web view certificate refused for %1: %2")
                  .arg(error.url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), error.description()));
    answer.rejectCertificate();
}

} // namespace platform
