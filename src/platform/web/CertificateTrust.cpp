/*
 * Verifies a peer's certificate chain with OpenSSL against a store loaded from one CA file only.
 * The Qt certificates are converted through DER: the first is the leaf and the rest are untrusted
 * helpers for building the path. A verify context then checks the server purpose and the host name
 * or IP address. Any failure along the way gives false.
 */
#include "platform/web/CertificateTrust.h"

#include <QByteArray>
#include <QHostAddress>

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace platform {

namespace {
// Adapts an OpenSSL free function to unique_ptr so that every early return releases what was made.
template<typename T, void (*Free)(T *)>
struct Deleter {
    void operator()(T *p) const { Free(p); }
};
using X509Ptr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using StorePtr = std::unique_ptr<X509_STORE, Deleter<X509_STORE, X509_STORE_free>>;
using StoreCtxPtr = std::unique_ptr<X509_STORE_CTX, Deleter<X509_STORE_CTX, X509_STORE_CTX_free>>;

void freeX509Stack(STACK_OF(X509) *stack)
{
    // Frees each certificate in the stack as well as the stack itself.
    sk_X509_pop_free(stack, X509_free);
}
using StackPtr = std::unique_ptr<STACK_OF(X509), Deleter<STACK_OF(X509), freeX509Stack>>;

X509Ptr toX509(const QSslCertificate &certificate)
{
    const QByteArray der = certificate.toDer();
    const auto *data = reinterpret_cast<const unsigned char *>(der.constData());
    // d2i_X509 advances the pointer it is given, hence the local copy; bad DER gives a null
    // pointer.
    return X509Ptr(d2i_X509(nullptr, &data, der.size()));
}
} // namespace

bool chainVerifiesAgainstCaFile(const QList<QSslCertificate> &chain, const QString &host,
                                const QString &caFile)
{
    if (chain.isEmpty() || host.isEmpty() || caFile.isEmpty())
        return false;

    StorePtr store(X509_STORE_new());
    if (!store || X509_STORE_load_file(store.get(), caFile.toLocal8Bit().constData()) != 1)
        return false;

    X509Ptr leaf = toX509(chain.first());
    if (!leaf)
        return false;
    // The rest of the chain may help to build the path but is never trusted by itself.
    StackPtr intermediates(sk_X509_new_null());
    if (!intermediates)
        return false;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        X509Ptr cert = toX509(chain.at(i));
        if (!cert || !sk_X509_push(intermediates.get(), cert.get()))
            return false;
        // Once pushed, the certificate is owned by the stack, so the unique_ptr lets go of it.
        cert.release();
    }

    StoreCtxPtr ctx(X509_STORE_CTX_new());
    if (!ctx || X509_STORE_CTX_init(ctx.get(), store.get(), leaf.get(), intermediates.get()) != 1)
        return false;
    X509_VERIFY_PARAM *param = X509_STORE_CTX_get0_param(ctx.get());
    X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
    const QByteArray hostBytes = host.toUtf8();
    if (QHostAddress(host).isNull()) {
        if (X509_VERIFY_PARAM_set1_host(param, hostBytes.constData(), size_t(hostBytes.size())) != 1)
            return false;
    } else if (X509_VERIFY_PARAM_set1_ip_asc(param, hostBytes.constData()) != 1) {
        return false;
    }
    return X509_verify_cert(ctx.get()) == 1;
}

} // namespace platform
