#pragma once

#include <QVariantMap>

namespace platform {

class ZBarReaderViewController;

// Receives the reader's result. The information holds the decoded symbols (a ZBarSymbolSet,
// possibly empty) under ZBarReaderControllerResults. The delegate dismisses the reader.
class ZBarReaderDelegate
{
public:
    virtual ~ZBarReaderDelegate() = default;
    virtual void didFinishPickingMediaWithInfo(ZBarReaderViewController *reader, const QVariantMap &info) = 0;
};

} // namespace platform
