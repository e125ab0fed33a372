#pragma once

class QNetworkAccessManager;

namespace Network {
// The run's one network access manager, living on the main thread. Its TLS trust is the
// system's plus the configured extra certificate authority, set once before first use.
QNetworkAccessManager *manager();
} // namespace Network
