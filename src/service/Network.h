#pragma once

class QNetworkAccessManager;

namespace Network {
// The run's one network access manager, living on the main thread. Its TLS trust is the
// system's plus the configured extra certificate authority, added to the default TLS
// configuration before the first secure request (or redirect to a secure address) goes out.
QNetworkAccessManager *manager();
} // namespace Network
