#pragma once

#include <QString>

// Loads the remote configuration and, through it, the notices and tax-office feeds into
// gJsonConfig(), synchronously. Members of the wrong JSON type count as absent.
class HttpUtils
{
public:
    // The configuration at the address, then the two feeds it names.
    void connUrlForIosInfoData(const QString &url);
    // Rebuilds the notices from the feed's text; a null text is a feed that was not fetched.
    void connUrlForIosNoticeData(const QString &noticeJson);
};
