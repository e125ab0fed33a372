/*
 * Holds a taxpayer-school login as eight texts, each a property bound to its member, and two
 * optional lists.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

// A taxpayer-school login.
struct NsrxxLoginInfo {
    Q_GADGET
    Q_PROPERTY(QString dltxid MEMBER dltxid)
    Q_PROPERTY(QString xyxh MEMBER xyxh)
    Q_PROPERTY(QString my MEMBER my)
    Q_PROPERTY(QString grsbh MEMBER grsbh)
    Q_PROPERTY(QString sfzh MEMBER sfzh)
    Q_PROPERTY(QString userId MEMBER userId)
    Q_PROPERTY(QString password MEMBER password)
    Q_PROPERTY(QString accountType MEMBER accountType)
public:
    QString dltxid;
    QString xyxh;
    QString my;
    QString grsbh;
    QString sfzh;
    QString userId;
    QString password;
    QString accountType;
    // These two lists are not properties, so meta-object access cannot see them, and an unset list
    // differs from an empty one.
    std::optional<QStringList> nameArray;
    std::optional<QStringList> valueArray;
};
