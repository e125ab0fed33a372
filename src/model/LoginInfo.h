#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// A personal-services login. The run's record holds the reply's values; the login form
// binds userId, password and accountType into a record of its own.
struct LoginInfo {
    Q_GADGET
    Q_PROPERTY(QString dltxid MEMBER dltxid)
    Q_PROPERTY(QString my MEMBER my)
    Q_PROPERTY(QString grsbh MEMBER grsbh)
    Q_PROPERTY(QString sfzh MEMBER sfzh)
    Q_PROPERTY(QString xm MEMBER xm)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString accountType MEMBER accountType)
public:
    QString dltxid;
    QString my;
    QString grsbh;
    QString sfzh;
    QString xm;
    QString userId;
    QString password;
    QString accountType;
    std::optional<QStringList> nameArray;
    std::optional<QStringList> valueArray;
};
