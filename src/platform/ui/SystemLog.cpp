#include "platform/ui/SystemLog.h"

#include <memory>

namespace platform {

namespace {
struct Category {
    QByteArray name = QByteArrayLiteral("platform.system");
    // Made on first use: QLoggingCategory keeps a pointer to the name's bytes.
    std::unique_ptr<QLoggingCategory> category;
};

Category &systemCategory()
{
    static Category instance;
    return instance;
}
} // namespace

const QLoggingCategory &lcSystemLog()
{
    Category &c = systemCategory();
    if (!c.category)
        c.category = std::make_unique<QLoggingCategory>(c.name.constData());
    return *c.category;
}

void setSystemLogCategoryName(const QByteArray &name)
{
    Category &c = systemCategory();
    c.category.reset();
    c.name = name;
}

void systemLog(const QString &line)
{
    qCInfo(lcSystemLog).noquote() << line;
}

} // namespace platform
