#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class PmpResponsesMessage;

// Readers of the business content of a service reply (a JSON text):
//
//   { "MESSAGEINFO": { "RTNCODE": "...", "RTNMSG": "...",
//                      "DTAILINFO": { "XSSX": "A;B", "XSSX_CH": { "A": "title", ... },
//                                     "XSSX_A": "K1;K2", "XSSX_CH_A": { "K1": "label", ... },
//                                     "A": [ { "K1": "value", ... }, ... ], ... },
//                      "MESSAGELIST": [ { "YZM": "...", "YZMOBJID": "..." }, ... ] } }
//
// Screens read replies through these classes instead of walking the JSON themselves:
// BusinessReply (the envelope) -> ReplyDetail ("DTAILINFO", all lists) -> ReplyList (one
// list) -> ReplyRow (one row).
// Every reader is lenient in one way only: a value of another JSON kind than expected
// (a number where a text belongs, a text where an object belongs, a row that is not an
// object) reads exactly like an absent value. Absent texts are null QStrings, so they
// differ from the empty text "" and equal no literal. Nothing here throws or logs.

// The name under which the school calls return their one list.
inline const QString kSchoolListName = QStringLiteral("MSGLIST0");
// The SMS-code reply's rows and their keys.
inline const QString kMessageListKey = QStringLiteral("MESSAGELIST");
inline const QString kYzmKey = QStringLiteral("YZM");
inline const QString kYzmObjIdKey = QStringLiteral("YZMOBJID");

// One row of a list: field key to text.
class ReplyRow
{
public:
    ReplyRow() = default;
    explicit ReplyRow(const QJsonObject &object) : m_object(object) {}

    // The text under the key; null when the row lacks it or holds another kind.
    QString value(const QString &key) const;
    bool hasValue(const QString &key) const { return !value(key).isNull(); }
    // Every key of the row, sorted (JSON objects carry no order of their own).
    QStringList keys() const { return m_object.keys(); }
    const QJsonObject &object() const { return m_object; }

private:
    QJsonObject m_object;
};

// One field of a row as a list shows it: the key, its label and the row's value.
// label and value are null when absent.
struct ReplyField {
    QString key;
    QString label;
    QString value;
};

// One list L of a list reply (one of the lists a ReplyDetail names): its title, ordered
// field keys, labels and rows. A list that the reply does not hold (or that a position does not name) is a list
// with no title, no field keys, no labels and no rows.
class ReplyList
{
public:
    ReplyList() = default;
    ReplyList(const QString &name, const QJsonObject &detail);

    QString name() const { return m_name; }
    // The entry for the list in "XSSX_CH"; null when absent.
    QString title() const { return m_title; }
    // The text under "XSSX_<L>" split on ";" as it stands (no trimming, empty pieces count);
    // empty when that text is absent. This order, never the order inside a row or the
    // label dictionary, is the order of the fields.
    QStringList fieldKeys() const { return m_fieldKeys; }
    bool hasFieldKeys() const { return m_hasFieldKeys; }
    // The label dictionary "XSSX_CH_<L>": the label of a field key, null when absent.
    QString label(const QString &key) const;
    bool hasLabel(const QString &key) const { return !label(key).isNull(); }
    QJsonObject labels() const { return m_labels; }
    // The rows under L in array order; elements that are not objects are left out.
    const QList<ReplyRow> &rows() const { return m_rows; }
    bool hasRows() const { return !m_rows.isEmpty(); }
    // The row at a position, or an empty row past the end.
    ReplyRow row(qsizetype index) const;
    // The row's fields in field-key order, with label and value (each null when absent).
    QList<ReplyField> fields(const ReplyRow &row) const;

private:
    QString m_name;
    QString m_title;
    QStringList m_fieldKeys;
    bool m_hasFieldKeys = false;
    QJsonObject m_labels;
    QList<ReplyRow> m_rows;
};

// The detail object "DTAILINFO" of a list reply: the names of its lists and each ReplyList.
class ReplyDetail
{
public:
    ReplyDetail() = default;
    explicit ReplyDetail(const QJsonObject &detail) : m_detail(detail) {}

    // "XSSX" split on ";" as it stands: "A" names one list, "" names one list named "",
    // "A;" names "A" and "". Empty when "XSSX" is absent.
    QStringList listNames() const;
    qsizetype listCount() const { return listNames().size(); }
    // The entry for a list name in "XSSX_CH"; null when absent.
    QString title(const QString &listName) const;
    // The list of that name, whether or not "XSSX" names it.
    ReplyList list(const QString &listName) const { return ReplyList(listName, m_detail); }
    // The list that "XSSX" names at a position (0 is the first); a list without rows
    // when "XSSX" names nothing there.
    ReplyList listAt(qsizetype position) const;
    // The school calls' list "MSGLIST0", read by name whatever "XSSX" says.
    ReplyList schoolList() const { return list(kSchoolListName); }
    const QJsonObject &object() const { return m_detail; }

    // A per-list key: prefix and list name joined by "_" ("XSSX" and "A" give "XSSX_A").
    static QString perListKey(const QString &prefix, const QString &listName);

private:
    QJsonObject m_detail;
};

// The verification code of an SMS-code reply, from the last row of "MESSAGELIST".
struct SmsCodeReply {
    QString yzm;        // "YZM" of that row; null when absent
    QString yzmObjId;   // "YZMOBJID" of that row; null when absent
};

// The envelope: the parsed business content and its "MESSAGEINFO" object.
class BusinessReply
{
public:
    BusinessReply() = default;
    // Parses the text as UTF-8 JSON. Text that does not parse, or whose top value is
    // not an object, gives a reply in which every key reads as absent.
    static BusinessReply fromContent(const QString &businessContent);
    static BusinessReply fromResponse(const PmpResponsesMessage &response);

    // The parsed top value (null when the text did not parse), for logging.
    QJsonValue topValue() const { return m_top; }
    bool isObject() const { return m_top.isObject(); }
    // "MESSAGEINFO"; empty when absent or not an object.
    QJsonObject messageInfo() const;
    bool hasMessageInfo() const;
    // "RTNCODE" and "RTNMSG" inside "MESSAGEINFO"; null when absent or not texts.
    QString rtnCode() const;
    QString rtnMsg() const;
    // "DTAILINFO" inside "MESSAGEINFO"; a reply without lists when absent.
    ReplyDetail detail() const;
    bool hasDetail() const;
    // The object rows of "MESSAGELIST" in array order; empty when absent.
    QList<ReplyRow> messageList() const;
    // "YZM" and "YZMOBJID" of the last row of "MESSAGELIST"; none when it has no row.
    std::optional<SmsCodeReply> smsCode() const;

private:
    explicit BusinessReply(const QJsonValue &top) : m_top(top) {}
    QJsonValue m_top;
};
