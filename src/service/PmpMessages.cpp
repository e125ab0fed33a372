#include "service/PmpMessages.h"

#include <QStringDecoder>

namespace pmpdetail {

QString textFromWire(const std::string &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError())
        return QString();
    // An empty wire text is the empty text, not an absent one.
    return text.isNull() ? QStringLiteral("") : text;
}

std::string textToWire(const QString &text)
{
    return text.toStdString();
}

} // namespace pmpdetail
