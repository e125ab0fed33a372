/*
 * Turns an address a page navigates to into a bridge action, and decodes the command text such an
 * address carries. route picks a Route by prefix and cuts off the argument. outsideAddress and
 * parseAppCommand then work on that argument, and parseAppCommand uses percentDecoded to turn a
 * toast or dialog argument into its message. The functions share no state and do only text work.
 */
#include "model/WebBridge.h"

#include <QStringDecoder>

namespace WebBridge {

namespace {
const QString kOfficePrefix = QStringLiteral("bsdt://");
const QString kCallPrefix = QStringLiteral("tel:");
const QString kOutsidePrefix = QStringLiteral("system://");
const QString kAppPrefix = QStringLiteral("http://app//");
// "system://" is followed by six characters that mean nothing to the client.
constexpr qsizetype kOutsideArgumentStart = 15;

// Gives 0 to 15 for a hex digit of either case, and -1 for anything else, which percentDecoded
// treats as a malformed escape.
int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace

Action route(const QString &address)
{
    if (address.startsWith(kOfficePrefix))
        return {Route::ShowOffice, address.mid(kOfficePrefix.size())};
    // The whole address, "tel:" included, is the argument.
    if (address.startsWith(kCallPrefix))
        return {Route::Call, address};
    // 9 characters of prefix plus 6 skipped gives 15; an address shorter than that gives an empty
    // argument, which outsideAddress turns into an empty address.
    if (address.startsWith(kOutsidePrefix))
        return {Route::OpenOutside, address.mid(kOutsideArgumentStart)};
    if (address.startsWith(kAppPrefix))
        return {Route::AppCommand, address.mid(kAppPrefix.size())};
    return {Route::Load, QString()};
}

QString outsideAddress(const Action &action)
{
    if (action.route != Route::OpenOutside || action.argument.isEmpty())
        return QString();
    return QStringLiteral("http://") + action.argument;
}

AppCommand parseAppCommand(const QString &appActionStr)
{
    AppCommand result;
    // For example "toast:Hi%20there:x;y" gives the name "toast", the argument "Hi%20there" and the
    // message "Hi there".
    const QString command = appActionStr.section(QLatin1Char(';'), 0, 0);
    const qsizetype colon = command.indexOf(QLatin1Char(':'));
    // With no colon there is only a name, and the command stays None.
    if (colon < 0) {
        result.name = command;
        return result;
    }
    result.name = command.left(colon);
    result.argument = command.mid(colon + 1).section(QLatin1Char(':'), 0, 0);

    if (result.name == QLatin1String("grfw")) {
        if (result.argument == QLatin1String("login"))
            result.command = Command::GrfwLogin;
    } else if (result.name == QLatin1String("nsrxx")) {
        if (result.argument == QLatin1String("login"))
            result.command = Command::NsrxxLogin;
    } else if (result.name == QLatin1String("toast") || result.name == QLatin1String("dialog")) {
        result.command = Command::Alert;
        result.message = percentDecoded(result.argument);
    } else if (result.name == QLatin1String("loadingDialog")) {
        if (result.argument == QLatin1String("show"))
            result.command = Command::ShowLoading;
        else if (result.argument == QLatin1String("close"))
            result.command = Command::CloseLoading;
    }
    return result;
}

std::optional<QString> percentDecoded(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('%'))
            continue;
        // The bounds checks make a "%" or "%4" at the end of the text a malformed escape rather
        // than a read past the end.
        const int high = i + 1 < text.size() ? hexValue(text.at(i + 1)) : -1;
        const int low = i + 2 < text.size() ? hexValue(text.at(i + 2)) : -1;
        if (high < 0 || low < 0)
            return std::nullopt;
        // The plain run before the escape goes in as UTF-8, then the escaped byte itself, so
        // "%C3%A9" adds two bytes that decode together to one character.
        bytes.append(QStringView(text).mid(plainStart, i - plainStart).toUtf8());
        bytes.append(char(high * 16 + low));
        i += 2;
        plainStart = i + 1;
    }
    bytes.append(QStringView(text).mid(plainStart).toUtf8());
    // Stateless decoding of the complete buffer lets hasError catch bytes that are not UTF-8, such
    // as a lone "%FF".
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

} // namespace WebBridge
