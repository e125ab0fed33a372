#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

// One notice of the notices feed.
struct NotificationObject {
    Q_GADGET
    Q_PROPERTY(int tag MEMBER tag)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString url MEMBER url)
public:
    std::int32_t tag = 0;
    QString title;
    QString url;
};
