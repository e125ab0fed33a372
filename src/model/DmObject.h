#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <memory>
#include <optional>

// One entry of a code list of the remote configuration.
struct DmObject {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString value MEMBER value)
    Q_PROPERTY(QString ysxmKey MEMBER ysxmKey)
public:
    QString name;
    QString value;
    QString ysxmKey;
    std::optional<QList<std::shared_ptr<DmObject>>> ysxmArray;
};

using DmObjectPtr = std::shared_ptr<DmObject>;
