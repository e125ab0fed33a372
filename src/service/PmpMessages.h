/*
 * Wraps the two generated protocol messages in Qt-facing classes whose text fields cross the wire
 * as UTF-8 bytes, read through textFromWire and written through textToWire. Both classes inherit
 * the encoding and parsing from Message, so a received message comes only from parseFromData. A
 * message to send is filled field by field only through its builder, which edits a held message
 * and hands out a copy, either checked for completeness by build or unchecked by buildPartial.
 */
#pragma once

#include "service/pmp.pb.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

namespace pmpdetail {

// A wire text as the client sees it: bytes that are not UTF-8 read as no text at all,
// so they equal no literal.
QString textFromWire(const std::string &bytes);
std::string textToWire(const QString &text);

// What both messages share: encoding, decoding into a complete message or nothing.
template<typename Proto>
class Message
{
public:
    bool isInitialized() const { return m_proto.IsInitialized(); }
    QByteArray data() const
    {
        // Serialized into a std::string first because the generated code writes there; the bytes
        // are then copied into the QByteArray.
        const std::string bytes = m_proto.SerializeAsString();
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }
    int serializedSize() const { return int(m_proto.ByteSizeLong()); }
    const Proto &proto() const { return m_proto; }

protected:
    // Empty when the bytes are malformed or a required field is missing.
    template<typename Self>
    static std::optional<Self> parse(const QByteArray &bytes)
    {
        // Self must be default-constructible; its m_proto is reached through the friend
        // declaration each message class grants Message.
        Self message;
        if (!message.m_proto.ParseFromArray(bytes.constData(), int(bytes.size())))
            return std::nullopt;
        return message;
    }
    Proto m_proto;
};

} // namespace pmpdetail

class PmpRequestMessage_Builder;
class PmpResponsesMessage_Builder;

// A business request: function id, ";"-joined names and ";"-joined values.
class PmpRequestMessage : public pmpdetail::Message<lq::pmp::PmpRequestMessage>
{
public:
    // An unset field reads as empty text, the same as a field set to the empty text; the has*
    // methods below tell them apart.
    QString funcId() const { return pmpdetail::textFromWire(m_proto.funcid()); }
    QString params() const { return pmpdetail::textFromWire(m_proto.params()); }
    QString values() const { return pmpdetail::textFromWire(m_proto.values()); }
    bool hasFuncId() const { return m_proto.has_funcid(); }
    bool hasParams() const { return m_proto.has_params(); }
    bool hasValues() const { return m_proto.has_values(); }

    static std::optional<PmpRequestMessage> parseFromData(const QByteArray &bytes)
    {
        return parse<PmpRequestMessage>(bytes);
    }
    static PmpRequestMessage_Builder builder();
    // Equal when the serialized bytes are equal, so a field set to the empty text differs from an
    // unset one.
    bool operator==(const PmpRequestMessage &other) const { return data() == other.data(); }

private:
    // The builder writes m_result.m_proto directly, which is protected here.
    friend class PmpRequestMessage_Builder;
    // Protected access alone would not let parse in the base reach m_proto through a derived
    // object, hence the friendship.
    friend class pmpdetail::Message<lq::pmp::PmpRequestMessage>;
};

// A business reply: transport code and message, and the business content (JSON text).
class PmpResponsesMessage : public pmpdetail::Message<lq::pmp::PmpResponsesMessage>
{
public:
    QString returnCode() const { return pmpdetail::textFromWire(m_proto.returncode()); }
    QString returnMsg() const { return pmpdetail::textFromWire(m_proto.returnmsg()); }
    QString businessContent() const { return pmpdetail::textFromWire(m_proto.businesscontent()); }
    bool hasReturnCode() const { return m_proto.has_returncode(); }
    bool hasReturnMsg() const { return m_proto.has_returnmsg(); }
    bool hasBusinessContent() const { return m_proto.has_businesscontent(); }

    static std::optional<PmpResponsesMessage> parseFromData(const QByteArray &bytes)
    {
        return parse<PmpResponsesMessage>(bytes);
    }
    static PmpResponsesMessage_Builder builder();
    bool operator==(const PmpResponsesMessage &other) const { return data() == other.data(); }

private:
    friend class PmpResponsesMessage_Builder;
    friend class pmpdetail::Message<lq::pmp::PmpResponsesMessage>;
};

// Holds a message under construction; every setter returns the builder, so calls chain.
class PmpRequestMessage_Builder
{
public:
    PmpRequestMessage_Builder &setFuncId(const QString &v) { m_result.m_proto.set_funcid(pmpdetail::textToWire(v)); return *this; }
    PmpRequestMessage_Builder &setParams(const QString &v) { m_result.m_proto.set_params(pmpdetail::textToWire(v)); return *this; }
    PmpRequestMessage_Builder &setValues(const QString &v) { m_result.m_proto.set_values(pmpdetail::textToWire(v)); return *this; }
    // A cleared field counts as never set again, so build then yields nothing.
    PmpRequestMessage_Builder &clearFuncId() { m_result.m_proto.clear_funcid(); return *this; }
    PmpRequestMessage_Builder &clearParams() { m_result.m_proto.clear_params(); return *this; }
    PmpRequestMessage_Builder &clearValues() { m_result.m_proto.clear_values(); return *this; }
    // Empty when a field was never set.
    std::optional<PmpRequestMessage> build() const
    {
        // Returns a copy, so the builder stays usable and can build again.
        return m_result.isInitialized() ? std::optional<PmpRequestMessage>(m_result) : std::nullopt;
    }
    // Skips the completeness check, for messages that may lack fields, such as a masked copy for
    // logging.
    PmpRequestMessage buildPartial() const { return m_result; }

private:
    PmpRequestMessage m_result;
};

// Unlike the request builder it has no clear methods: a set field stays set.
class PmpResponsesMessage_Builder
{
public:
    PmpResponsesMessage_Builder &setReturnCode(const QString &v) { m_result.m_proto.set_returncode(pmpdetail::textToWire(v)); return *this; }
    PmpResponsesMessage_Builder &setReturnMsg(const QString &v) { m_result.m_proto.set_returnmsg(pmpdetail::textToWire(v)); return *this; }
    PmpResponsesMessage_Builder &setBusinessContent(const QString &v) { m_result.m_proto.set_businesscontent(pmpdetail::textToWire(v)); return *this; }
    std::optional<PmpResponsesMessage> build() const
    {
        return m_result.isInitialized() ? std::optional<PmpResponsesMessage>(m_result) : std::nullopt;
    }
    PmpResponsesMessage buildPartial() const { return m_result; }

private:
    PmpResponsesMessage m_result;
};

// Defined here because returning a builder by value needs its complete class.
inline PmpRequestMessage_Builder PmpRequestMessage::builder() { return {}; }
inline PmpResponsesMessage_Builder PmpResponsesMessage::builder() { return {}; }
