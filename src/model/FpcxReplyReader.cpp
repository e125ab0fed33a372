/*
 * Parses an invoice reply's JSON and walks down one object per node key, stopping at the first
 * node that reports a failure. At each step the node's result is read first and its errMsg second.
 * A result other than kResultSuccess wins over errMsg. After a full walk, the entry list under
 * kXssxKey on the last node, split by kParamSeparator, gives the display lines in order.
 */
#include "model/FpcxReplyReader.h"

#include "model/JsonText.h"
#include "service/Constants.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace {

const QString kFpdmKey = QStringLiteral("fpdm");
const QString kFphmKey = QStringLiteral("fphm");
const QString kResultKey = QStringLiteral("result");
const QString kErrMsgKey = QStringLiteral("errMsg");
const QString kSfwlfpDmKey = QStringLiteral("sfwlfp_dm");
const QString kDetailFlag = QStringLiteral("Y");

// The text under the key of a node the walk reached; null past a missing node.
QString textValue(const std::optional<QJsonObject> &node, const QString &key)
{
    return node ? jsonText(*node, key) : QString();
}

TableHeaderObject line(const QString &title, const QString &color)
{
    TableHeaderObject header;
    header.title = title;
    header.color = color;
    return header;
}

} // namespace

FpcxReply FpcxReplyReader::read(const QByteArray &businessContent, const QStringList &nodeKeys,
                                const QString &highlightColor)
{
    FpcxReply reply;
    std::optional<QJsonObject> node;
    const QJsonDocument document = QJsonDocument::fromJson(businessContent);
    if (document.isObject())
        node = document.object();

    reply.fpdm = textValue(node, kFpdmKey);
    reply.fphm = textValue(node, kFphmKey);

    for (const QString &key : nodeKeys) {
        const QJsonValue next = node ? node->value(key) : QJsonValue(QJsonValue::Undefined);
        // A missing or non-object child makes node nullopt. Every later read then gives null, so
        // the walk runs on without stopping and ends with no lines.
        node = next.isObject() ? std::optional<QJsonObject>(next.toObject()) : std::nullopt;
        const QString result = textValue(node, kResultKey);
        const QString errMsg = textValue(node, kErrMsgKey);
        QString message;
        // For example, result "x" with errMsg "y" gives "x". A result equal to kResultSuccess with
        // errMsg "y" gives "y". A success result with an empty errMsg moves on to the next key.
        if (!result.isNull() && result != kResultSuccess)
            message = result;
        else if (!errMsg.isEmpty())
            message = errMsg;
        // Null, not empty, is the test: a result text that differs from kResultSuccess stops the
        // walk even when it is empty.
        if (!message.isNull()) {
            reply.stopped = true;
            reply.lines = {line(message, highlightColor)};
            return reply;
        }
    }

    // With no node keys the top object itself is the result node.
    reply.detailState = textValue(node, kSfwlfpDmKey) == kDetailFlag;
    const QString order = textValue(node, kXssxKey);
    // Without the order entry the reply has no lines, but fpdm, fphm and detailState are kept.
    if (order.isNull())
        return reply;
    for (const QString &entry : order.split(kParamSeparator)) {
        if (entry.isEmpty()) {
            // An empty entry, such as the one between two adjacent separators, becomes a blank
            // uncoloured line so that later lines keep their positions.
            reply.lines.append(line(QString(), QString()));
            continue;
        }
        // A marked entry is looked up with its mark: the node carries the key that way.
        reply.lines.append(line(textValue(node, entry),
                                entry.startsWith(kHighlightMark) ? highlightColor : QString()));
    }
    return reply;
}
