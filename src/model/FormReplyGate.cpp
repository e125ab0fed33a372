#include "model/FormReplyGate.h"

#include "platform/ui/SystemLog.h"
#include "service/Constants.h"
#include "service/SecretMask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace {

// The school calls whose replies pass whatever their "RTNCODE", in the order compared.
const QStringList &schoolFunctionIds()
{
    static const QStringList ids{QStringLiteral("dxssp_nsrxx"),   QStringLiteral("nsrxx_login"),
                                 QStringLiteral("nsrxxxyzc"),     QStringLiteral("nsrxxkcxxlist"),
                                 QStringLiteral("nsrxxkcxxmx"),   QStringLiteral("nsrxxkjxxlist"),
                                 QStringLiteral("nsrxxkjxxmx"),   QStringLiteral("nsrxx_xybm"),
                                 QStringLiteral("nsrxx_bmyykc")};
    return ids;
}

// A text under the key, or null when it is absent or not a text.
QString textUnder(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

QString describe(const QJsonValue &value)
{
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("(null)");
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    return value.toVariant().toString();
}

} // namespace

FormReplyGateDecision evaluateFormReplyGate(const PmpRequestMessage &request, const PmpResponsesMessage &response)
{
    FormReplyGateDecision decision;
    if (response.returnCode() != kReturnCodeOk)
        return decision;

    // A content that does not parse is no value at all; neither is a top level that is no object.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(response.businessContent().toUtf8(), &error);
    QJsonValue parsed;
    if (error.error == QJsonParseError::NoError)
        parsed = document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array());
    const QJsonValue messageInfoValue = parsed.isObject() ? parsed.toObject().value(kMessageInfoKey) : QJsonValue();
    const QJsonObject messageInfo = messageInfoValue.isObject() ? messageInfoValue.toObject() : QJsonObject();
    const QString rtnCode = textUnder(messageInfo, kRtnCodeKey);

    platform::systemLog(QStringLiteral("returb jsonData %1").arg(describe(SecretMask::maskedJson(parsed))));
    platform::systemLog(QStringLiteral("returb msgInfoRoot %1").arg(rtnCode.isNull() ? QStringLiteral("(null)") : rtnCode));

    if (!rtnCode.isNull() && rtnCode == kRtnCodeZrrOk) {
        decision.handOver = true;
    } else if (!rtnCode.isNull() && rtnCode == kReturnCodeOk) {
        decision.handOver = true;
    } else if (schoolFunctionIds().contains(request.funcId())) {
        decision.handOver = true;
    } else {
        decision.showTip = true;
        decision.tipText = textUnder(messageInfo, kRtnMsgKey);
    }
    return decision;
}
