/*
 * Holds the criteria of a personal query as four dates and three selection texts, each a property
 * bound directly to its member.
 */
#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>

// The criteria of a personal query.
struct GrgnQueryVo {
    // Q_GADGET exposes these members by property name through the static meta-object, while the
    // struct stays a plain copyable value.
    Q_GADGET
    Q_PROPERTY(QDate skssqs MEMBER skssqs)
    Q_PROPERTY(QDate skssqz MEMBER skssqz)
    Q_PROPERTY(QDate fsyfs MEMBER fsyfs)
    Q_PROPERTY(QDate fsyfz MEMBER fsyfz)
    Q_PROPERTY(QString smSel MEMBER smSel)
    Q_PROPERTY(QString ysxmSel MEMBER ysxmSel)
    Q_PROPERTY(QString sfjnSel MEMBER sfjnSel)
public:
    QDate skssqs;
    QDate skssqz;
    QDate fsyfs;
    QDate fsyfz;
    QString smSel;
    QString ysxmSel;
    QString sfjnSel;
};
