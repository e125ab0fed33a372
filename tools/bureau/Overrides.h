#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// A test's instruction for how to answer the next (or every) request for a function id or a
// path. Unset members keep the normal answer.
struct Override {
    QString key;                        // function id, "*", or a path
    int remaining = -1;                 // replies still to override; -1 for every reply
    // What to answer.
    std::optional<QString> variant;     // service: fixture <funcId>.<variant>.json
    std::optional<QString> returnCode;  // service: transport code instead of "00"
    std::optional<QString> returnMsg;
    std::optional<QString> businessContent;  // service: this text instead of the fixture
    std::optional<QByteArray> raw;      // these bytes as the whole body
    std::optional<int> status;          // HTTP status
    std::optional<QByteArray> contentType;
    std::optional<QByteArray> location;  // Location header, for a redirect status
    // How to deliver it.
    std::optional<qint64> cutAfter;     // send this many body bytes, then close
    bool hold = false;                  // never answer
    int delayMs = 0;

    // Reads the control API's JSON; an error text when it makes no sense.
    static std::optional<Override> fromJson(const QJsonObject &json, QString *error);
};

class Overrides
{
public:
    void add(Override override) { m_list.append(std::move(override)); }
    void clear() { m_list.clear(); }
    // The override for the key (else for "*" when wildcard), consuming one use of it.
    std::optional<Override> take(const QString &key, bool wildcard);

private:
    QList<Override> m_list;
};
