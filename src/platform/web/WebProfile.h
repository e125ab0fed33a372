#pragma once

#include <QString>

namespace platform {

// What the run's web pages share beyond the engine's own profile (which lives in the engine
// module, off the record, so pages leave nothing on disk).
class WebProfile
{
public:
    // One more certificate authority (a PEM file) that web pages may be served under;
    // empty trusts only the engine's own store.
    static void setTrustedCaFile(const QString &path);
    static QString trustedCaFile();
};

} // namespace platform
