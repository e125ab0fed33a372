#pragma once

#include <QString>

#include <optional>

// The platform's synchronous fetch of a text from an address: a plain GET on the run's network
// manager, waited for in a local event loop that holds back user input.
namespace SyncFetch {

// Idle time-out of a synchronous fetch: it blocks the caller, so it must end.
inline constexpr int kDefaultTimeoutMs = 20000;

struct Result {
    std::optional<QString> text;   // absent when the fetch failed
    QString errorString;           // why it failed
};

// Only http and https addresses are fetched. An HTTP error status, a connection or TLS failure,
// a time-out or a body that is not UTF-8 is a failed fetch.
Result fetchText(const QString &address, int timeoutMs = kDefaultTimeoutMs);

} // namespace SyncFetch
