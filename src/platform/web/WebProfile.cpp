#include "platform/web/WebProfile.h"

#include <QCoreApplication>
#include <QWebEngineProfile>

namespace platform {

namespace {
QString &caFile()
{
    static QString path;
    return path;
}

QString &engineUserAgent()
{
    static QString agent;
    return agent;
}
} // namespace

QWebEngineProfile *WebProfile::shared()
{
    static QWebEngineProfile *profile = [] {
        // No storage name: off the record. Parented to the application so it goes after
        // the windows and their pages.
        auto *p = new QWebEngineProfile(QCoreApplication::instance());
        engineUserAgent() = p->httpUserAgent();
        return p;
    }();
    return profile;
}

QString WebProfile::defaultUserAgent()
{
    shared();
    return engineUserAgent();
}

void WebProfile::setTrustedCaFile(const QString &path)
{
    caFile() = path;
}

QString WebProfile::trustedCaFile()
{
    return caFile();
}

} // namespace platform
