#pragma once

#include "model/DmObject.h"
#include "model/NotificationObject.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The remote configuration of the run.
struct JsonConfigObject {
    QString configVersion;
    QString serverUrl;
    std::optional<QList<DmObjectPtr>> smArray;
    std::optional<QList<DmObjectPtr>> sfjnArray;
    std::optional<QList<std::shared_ptr<NotificationObject>>> noticeArray;
    QString taxLoc;       // the tax-office feed as fetched, not yet parsed
    QString firstEnter;
};

// The one configuration record of the run, made on first use.
JsonConfigObject &gJsonConfig();
