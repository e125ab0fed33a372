#pragma once

#include <QString>

// Where the bureau's server is. The host and ports are build settings; LQ_BUREAU_HOST,
// LQ_BUREAU_HTTPS_PORT, LQ_BUREAU_HTTP_PORT and LQ_BUREAU_CA_FILE override them at run
// time (tests and the local stand-in).
namespace BureauConfig {
QString host();
int httpsPort();
int httpPort();
// The build settings alone, whatever the environment says.
QString builtInHost();
int builtInHttpsPort();
int builtInHttpPort();
// "https://host:port" of the service and pages, "http://host[:port]" of the feeds (port 80
// left out): for host() and the ports, or for the ones given.
QString httpsOrigin();
QString httpOrigin();
QString httpsOrigin(const QString &host, int port);
QString httpOrigin(const QString &host, int port);
// A PEM file of one more certificate authority to trust, or empty.
QString extraCaFile();
} // namespace BureauConfig
