#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>

namespace platform {

// Checks a server's certificate chain against one certificate authority given as a PEM
// file: the chain must lead to a certificate of that file, be valid now and name the host.
// Nothing else is trusted here; the engine's own store has already said no.
bool chainVerifiesAgainstCaFile(const QList<QSslCertificate> &chain, const QString &host,
                                const QString &caFile);

} // namespace platform
