#pragma once

#include <QUrl>

namespace platform {

// A request for a web view: the address, whether cached data may answer it, and how long
// the load may take before it is given up.
struct UrlRequest {
    enum class CachePolicy { UseProtocolCachePolicy, ReloadIgnoringLocalCacheData };

    QUrl url;
    CachePolicy cachePolicy = CachePolicy::UseProtocolCachePolicy;
    int timeoutInterval = 60;   // seconds; 0 or less waits without limit
};

} // namespace platform
