/*
 * Resolves the bureau's host, ports and CA file from environment variables, falling back to the
 * build-time macros, and formats origins from them. Each call reads the environment again, and
 * nothing is cached here.
 */
#include "service/BureauConfig.h"

namespace BureauConfig {

namespace {
int portFrom(const char *name, int fallback)
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue(name, &ok);
    // A variable that is unset, is not an integer, or lies outside 1..65535 gives the fallback.
    // For example, "0" or "70000" both give the built-in port.
    return ok && port > 0 && port < 65536 ? port : fallback;
}
} // namespace

QString host()
{
    const QString env = qEnvironmentVariable("LQ_BUREAU_HOST");
    // An empty variable counts as unset.
    return env.isEmpty() ? builtInHost() : env;
}

int httpsPort()
{
    return portFrom("LQ_BUREAU_HTTPS_PORT", builtInHttpsPort());
}

int httpPort()
{
    return portFrom("LQ_BUREAU_HTTP_PORT", builtInHttpPort());
}

QString builtInHost()
{
    return QStringLiteral(LQ_BUREAU_HOST);
}

int builtInHttpsPort()
{
    return LQ_BUREAU_HTTPS_PORT;
}

int builtInHttpPort()
{
    return LQ_BUREAU_HTTP_PORT;
}

QString httpsOrigin()
{
    return httpsOrigin(host(), httpsPort());
}

QString httpOrigin()
{
    return httpOrigin(host(), httpPort());
}

QString httpsOrigin(const QString &host, int port)
{
    return QStringLiteral("https://%1:%2").arg(host).arg(port);
}

QString httpOrigin(const QString &host, int port)
{
    return port == 80 ? QStringLiteral("http://%1").arg(host) : QStringLiteral("http://%1:%2").arg(host).arg(port);
}

QString extraCaFile()
{
    return qEnvironmentVariable("LQ_BUREAU_CA_FILE");
}

} // namespace BureauConfig
