#include "base/Md5.h"

#include <QCryptographicHash>

QString md5Encrypt(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    // Bytes after the first zero byte are dropped, so "ab\0cd" hashes exactly as "ab".
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()).toLower();
}
