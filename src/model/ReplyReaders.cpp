/*
 * Implements the reply readers over Qt's JSON classes. BusinessReply keeps the parsed top value
 * and extracts "MESSAGEINFO" afresh on each call. ReplyDetail keeps the "DTAILINFO" object and
 * makes a new ReplyList on each request. That list copies its title, field keys, labels and object
 * rows when it is constructed. Every text goes through jsonText, so a value of another kind reads
 * as a null QString.
 */
#include "model/ReplyReaders.h"

#include "model/JsonText.h"
#include "service/Constants.h"
#include "service/PmpMessages.h"

#include <QJsonDocument>

namespace {
// Splits as the service joins: pieces as they stand, empty ones included.
QStringList splitKeys(const QString &text)
{
    // "A;;B" gives "A", "", "B", and "" gives one empty piece, so callers check for a null text
    // before splitting.
    return text.split(kParamSeparator, Qt::KeepEmptyParts);
}
} // namespace

QString ReplyRow::value(const QString &key) const
{
    return jsonText(m_object, key);
}

ReplyList::ReplyList(const QString &name, const QJsonObject &detail)
    : m_name(name)
{
    m_title = jsonText(detail.value(kXssxChKey).toObject(), name);
    const QString keyText = jsonText(detail, ReplyDetail::perListKey(kXssxOrderKey, name));
    // Kept apart from the keys because a present "" splits into one empty key, while an absent
    // text gives no keys at all.
    m_hasFieldKeys = !keyText.isNull();
    if (m_hasFieldKeys)
        m_fieldKeys = splitKeys(keyText);
    m_labels = detail.value(ReplyDetail::perListKey(kXssxChKey, name)).toObject();
    const QJsonArray rows = detail.value(name).toArray();
    for (const QJsonValue &row : rows) {
        if (row.isObject())
            m_rows.append(ReplyRow(row.toObject()));
    }
}

QString ReplyList::label(const QString &key) const
{
    return jsonText(m_labels, key);
}

ReplyRow ReplyList::row(qsizetype index) const
{
    // Negative and past-the-end positions both give an empty row, in which every value reads null.
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : ReplyRow();
}

QList<ReplyField> ReplyList::fields(const ReplyRow &row) const
{
    QList<ReplyField> result;
    result.reserve(m_fieldKeys.size());
    // A key missing from the row or the labels still yields a field with a null value or label, so
    // the result always has fieldKeys().size() entries.
    for (const QString &key : m_fieldKeys)
        result.append(ReplyField{key, label(key), row.value(key)});
    return result;
}

QStringList ReplyDetail::listNames() const
{
    const QString order = jsonText(m_detail, kXssxOrderKey);
    // Checked first because splitting a null text would give one empty name instead of none.
    return order.isNull() ? QStringList() : splitKeys(order);
}

QString ReplyDetail::title(const QString &listName) const
{
    return jsonText(m_detail.value(kXssxChKey).toObject(), listName);
}

ReplyList ReplyDetail::listAt(qsizetype position) const
{
    // listNames splits "XSSX" again on every call, so listAt and listCount each read it afresh.
    const QStringList names = listNames();
    if (position < 0 || position >= names.size())
        return ReplyList();
    return list(names.at(position));
}

QString ReplyDetail::perListKey(const QString &prefix, const QString &listName)
{
    // One pass, so a list name holding "%1" stays as it is.
    return QStringLiteral("%1_%2").arg(prefix, listName);
}

BusinessReply BusinessReply::fromContent(const QString &businessContent)
{
    // Text that does not parse gives a null document, which is neither object nor array, so the
    // default reply with a null top value is returned.
    const QJsonDocument document = QJsonDocument::fromJson(businessContent.toUtf8());
    if (document.isObject())
        return BusinessReply(QJsonValue(document.object()));
    // An array top value is kept for logging, but toObject() then gives an empty object, so every
    // key still reads absent.
    if (document.isArray())
        return BusinessReply(QJsonValue(document.array()));
    return BusinessReply();
}

BusinessReply BusinessReply::fromResponse(const PmpResponsesMessage &response)
{
    return fromContent(response.businessContent());
}

QJsonObject BusinessReply::messageInfo() const
{
    // Nothing is cached: each accessor below extracts "MESSAGEINFO" from the top value again.
    return m_top.toObject().value(kMessageInfoKey).toObject();
}

bool BusinessReply::hasMessageInfo() const
{
    return m_top.toObject().value(kMessageInfoKey).isObject();
}

QString BusinessReply::rtnCode() const
{
    return jsonText(messageInfo(), kRtnCodeKey);
}

QString BusinessReply::rtnMsg() const
{
    return jsonText(messageInfo(), kRtnMsgKey);
}

ReplyDetail BusinessReply::detail() const
{
    return ReplyDetail(messageInfo().value(kDtailInfoKey).toObject());
}

bool BusinessReply::hasDetail() const
{
    return messageInfo().value(kDtailInfoKey).isObject();
}

QList<ReplyRow> BusinessReply::messageList() const
{
    QList<ReplyRow> rows;
    const QJsonArray list = messageInfo().value(kMessageListKey).toArray();
    for (const QJsonValue &row : list) {
        if (row.isObject())
            rows.append(ReplyRow(row.toObject()));
    }
    return rows;
}

std::optional<SmsCodeReply> BusinessReply::smsCode() const
{
    const QList<ReplyRow> rows = messageList();
    if (rows.isEmpty())
        return std::nullopt;
    // Each row overwrites the previous one: the last row wins.
    const ReplyRow &last = rows.constLast();
    // Only the last row is read, so a key missing there is null even when an earlier row had it.
    return SmsCodeReply{last.value(kYzmKey), last.value(kYzmObjIdKey)};
}
