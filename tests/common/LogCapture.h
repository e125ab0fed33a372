#pragma once

#include <QStringList>

// Collects every log line written while it lives (the client's system log included).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const;
    bool contains(const QString &text) const;   // some line contains the text
    void clear();
};

// Drops the system log's info lines from here on, for tests that write very many.
void silenceSystemLog();
