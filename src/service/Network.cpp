#include "service/Network.h"

#include "service/BureauConfig.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace Network {

namespace {
bool g_extraAuthorityAdded = false;

// Reading the certificate loads the TLS library, so it waits for the first secure address:
// the plain feeds read at start-up do not pay for it.
void addExtraCertificateAuthority()
{
    if (g_extraAuthorityAdded)
        return;
    g_extraAuthorityAdded = true;
    const QString file = BureauConfig::extraCaFile();
    if (file.isEmpty())
        return;
    const QList<QSslCertificate> extra = QSslCertificate::fromPath(file, QSsl::Pem);
    if (extra.isEmpty()) {
        qWarning("extra certificate authority file %s holds no certificate", qPrintable(file));
        return;
    }
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(extra);
    QSslConfiguration::setDefaultConfiguration(config);
}

bool isSecure(const QUrl &url)
{
    return url.scheme() == QLatin1String("https");
}

class Manager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation op, const QNetworkRequest &request, QIODevice *outgoingData) override
    {
        if (isSecure(request.url()))
            addExtraCertificateAuthority();
        QNetworkReply *reply = QNetworkAccessManager::createRequest(op, request, outgoingData);
        // A plain address may redirect to a secure one. The reply announces the redirect
        // before it sends the next request, which reads the default configuration then.
        if (!g_extraAuthorityAdded) {
            connect(reply, &QNetworkReply::redirected, this, [](const QUrl &to) {
                if (isSecure(to))
                    addExtraCertificateAuthority();
            });
        }
        return reply;
    }
};
} // namespace

QNetworkAccessManager *manager()
{
    static QNetworkAccessManager *instance = [] {
        auto *m = new Manager(QCoreApplication::instance());
        m->setAutoDeleteReplies(false);
        return m;
    }();
    return instance;
}

} // namespace Network
