/*
 * Masks query values in an address for logging: only the text between '?' and '#' (or the end) is
 * rewritten, pair by pair, through SecretMask::loggedValue.
 */
#include "screens/web/AddressMask.h"

#include "service/SecretMask.h"

#include <QStringList>

QString maskedAddressForLog(const QString &address)
{
    const qsizetype queryStart = address.indexOf(QLatin1Char('?'));
    if (queryStart < 0)
        return address;
    qsizetype queryEnd = address.indexOf(QLatin1Char('#'), queryStart);
    if (queryEnd < 0)
        queryEnd = address.size();
    QStringList pairs = address.mid(queryStart + 1, queryEnd - queryStart - 1).split(QLatin1Char('&'));
    for (QString &pair : pairs) {
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        // For example, query "a=1&b&=c" splits into "a=1", "b" and "=c". Only "a=1" is rewritten,
        // as "a=" plus loggedValue("a", "1"); a pair without '=' or with an empty name is kept as
        // it was.
        if (equals > 0)
            pair = pair.left(equals + 1) + SecretMask::loggedValue(pair.left(equals), pair.mid(equals + 1));
    }
    // The part up to '?' and any fragment from '#' are kept unchanged.
    return address.left(queryStart + 1) + pairs.join(QLatin1Char('&')) + address.mid(queryEnd);
}
