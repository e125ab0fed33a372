#include "model/FormReplyGate.h"

#include "model/NsrxxFuncIds.h"
#include "model/ReplyReaders.h"
#include "platform/ui/SystemLog.h"
#include "service/Constants.h"
#include "service/SecretMask.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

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

    const BusinessReply reply = BusinessReply::fromResponse(response);
    const QString rtnCode = reply.rtnCode();

    platform::systemLog(QStringLiteral("returb jsonData %1").arg(describe(SecretMask::maskedJson(reply.topValue()))));
    platform::systemLog(QStringLiteral("returb msgInfoRoot %1").arg(rtnCode.isNull() ? QStringLiteral("(null)") : rtnCode));

    if (!rtnCode.isNull() && rtnCode == kRtnCodeZrrOk) {
        decision.handOver = true;
    } else if (!rtnCode.isNull() && rtnCode == kReturnCodeOk) {
        decision.handOver = true;
    } else if (NsrxxFuncIds::kAll.contains(request.funcId())) {
        decision.handOver = true;
    } else {
        decision.showTip = true;
        decision.tipText = reply.rtnMsg();
    }
    return decision;
}
