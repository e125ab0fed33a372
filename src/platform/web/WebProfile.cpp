/*
 * The trusted CA path lives in one function-local static, empty until set and shared by both
 * accessors.
 */
#include "platform/web/WebProfile.h"

namespace platform {

namespace {
QString &caFile()
{
    static QString path;
    return path;
}
} // namespace

void WebProfile::setTrustedCaFile(const QString &path)
{
    caFile() = path;
}

QString WebProfile::trustedCaFile()
{
    return caFile();
}

} // namespace platform
