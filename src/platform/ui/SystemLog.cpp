/*
 * Writes lines to one logging category whose name can be changed, escaping control characters and
 * Unicode line breaks so that each call gives exactly one log line. The category object is built
 * from the stored name on first use and is built again after a rename.
 */
#include "platform/ui/SystemLog.h"

#include <algorithm>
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

// Control characters and the Unicode line breaks; text from outside must not start a line of its own.
bool breaksTheLine(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029;
}

void appendEscape(QString &out, char16_t c)
{
    switch (c) {
    case u'\n':
        out += QLatin1String("\\n");
        break;
    case u'\r':
        out += QLatin1String("\\r");
        break;
    case u'\t':
        out += QLatin1String("\\t");
        break;
    default:
        out += QLatin1String("\\u") + QString::number(c, 16).rightJustified(4, QLatin1Char('0'));
    }
}

QString asOneLine(const QString &text)
{
    const auto breaking = [](QChar c) { return breaksTheLine(c.unicode()); };
    auto it = std::find_if(text.cbegin(), text.cend(), breaking);
    // Text with nothing to escape is returned as it is, with no copy built.
    if (it == text.cend())
        return text;
    QString out;
    out.reserve(text.size() + 16);
    out.append(QStringView(text.cbegin(), it));
    for (; it != text.cend(); ++it) {
        if (breaking(*it))
            appendEscape(out, it->unicode());
        else
            out.append(*it);
    }
    return out;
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
    // The old category is destroyed before the name whose bytes it points to is replaced; a
    // reference returned by lcSystemLog before this must not be used afterwards.
    c.category.reset();
    c.name = name;
}

void systemLog(const QString &line)
{
    // noquote keeps QDebug from adding its own quotes, so the escaped line is written as it
    // stands.
    qCInfo(lcSystemLog).noquote() << asOneLine(line);
}

} // namespace platform
