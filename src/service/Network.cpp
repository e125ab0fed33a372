#include "service/Network.h"

#include "service/BureauConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace Network {

namespace {
void addExtraCertificateAuthority()
{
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
} // namespace

QNetworkAccessManager *manager()
{
    static QNetworkAccessManager *instance = [] {
        addExtraCertificateAuthority();
        auto *m = new QNetworkAccessManager(QCoreApplication::instance());
        m->setAutoDeleteReplies(false);
        return m;
    }();
    return instance;
}

} // namespace Network
