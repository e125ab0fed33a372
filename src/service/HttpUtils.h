#pragma once

#include <QString>

#include <functional>
#include <optional>

// Loads the remote configuration and, through it, the notices and tax-office feeds into
// gJsonConfig(), synchronously. Members of the wrong JSON type count as absent.
class HttpUtils
{
public:
    // The configuration at the address, then the two feeds it names.
    void connUrlForIosInfoData(const QString &url);
    // The same from a configuration already fetched (absent text: the fetch failed for
    // fetchError); fetchFeed gives the text at a feed's address, null when not fetched.
    using FeedFetcher = std::function<QString(const QString &address)>;
    void readConfiguration(const std::optional<QString> &configText, const QString &fetchError,
                           const FeedFetcher &fetchFeed);
    // Rebuilds the notices from the feed's text; a null text is a feed that was not fetched.
    void connUrlForIosNoticeData(const QString &noticeJson);
};
