#pragma once

#include <QMetaType>
#include <QString>

// The header of one section of the invoice result table.
struct TableHeaderObject {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString color MEMBER color)
public:
    QString title;
    QString color;   // six hex digits; absent means the header's default colour
};
