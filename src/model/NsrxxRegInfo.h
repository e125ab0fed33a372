/*
 * Holds the taxpayer-school registration form as seven texts, each a property read and written
 * directly on its member, so a form can bind fields by name.
 */
#pragma once

#include <QMetaType>
#include <QString>

// The taxpayer-school registration form.
struct NsrxxRegInfo {
    Q_GADGET
    Q_PROPERTY(QString zjlx MEMBER zjlx)
    Q_PROPERTY(QString zjhm MEMBER zjhm)
    Q_PROPERTY(QString mima MEMBER mima)
    Q_PROPERTY(QString remima MEMBER remima)
    Q_PROPERTY(QString sjhm MEMBER sjhm)
    Q_PROPERTY(QString yzm MEMBER yzm)
    Q_PROPERTY(QString dltxid MEMBER dltxid)
public:
    QString zjlx;
    QString zjhm;
    QString mima;
    QString remima;
    QString sjhm;
    QString yzm;
    QString dltxid;
};
