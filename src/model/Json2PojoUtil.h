#pragma once

#include "model/TaxLocationObject.h"

#include <QList>
#include <QString>

#include <memory>

// The two-level tax-office tree, built once per run from gJsonConfig().taxLoc.
class Json2PojoUtil
{
public:
    using OfficeList = QList<TaxLocationPtr>;

    // Builds the tree on the first call; every call then gives each top-level office without
    // sub-offices one copy of itself as its only child.
    static void taxlocationJson2Dic();
    // The top-level offices in feed order: the same list on every call; null before the build.
    static std::shared_ptr<OfficeList> taxLocHeaderTitleMutableArray();
    // The last entry of the feed with that "index", or null.
    static TaxLocationPtr taxLocationForIndex(const QString &index);

    // Forgets the tree so that a test can build another.
    static void resetForTesting();
};
