#pragma once

#include <QString>

class QWebEngineProfile;

namespace platform {

// The one web profile of the run: off the record, so pages leave nothing on disk.
class WebProfile
{
public:
    static QWebEngineProfile *shared();

    // The user agent the engine reports before anyone changes it.
    static QString defaultUserAgent();

    // One more certificate authority (a PEM file) that web pages may be served under;
    // empty trusts only the engine's own store.
    static void setTrustedCaFile(const QString &path);
    static QString trustedCaFile();
};

} // namespace platform
