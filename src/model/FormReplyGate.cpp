/*
 * Decides, from one decoded request and response, whether the form base hands the reply to the
 * screen, shows its RTNMSG as a tip, or does neither. A non-OK transport code returns the default
 * decision before anything is logged.
 */
#include "model/FormReplyGate.h"

#include "model/JsonText.h"
#include "model/NsrxxFuncIds.h"
#include "model/ReplyReaders.h"
#include "platform/ui/SystemLog.h"
#include "service/Constants.h"
#include "service/SecretMask.h"

#include <QJsonObject>

FormReplyGateDecision evaluateFormReplyGate(const PmpRequestMessage &request, const PmpResponsesMessage &response)
{
    FormReplyGateDecision decision;
    if (response.returnCode() != kReturnCodeOk)
        return decision;

    const BusinessReply reply = BusinessReply::fromResponse(response);
    const QString rtnCode = reply.rtnCode();

    platform::systemLog(QStringLiteral("returb jsonData %1").arg(jsonLogText(SecretMask::maskedJson(reply.topValue()))));
    platform::systemLog(QStringLiteral("returb msgInfoRoot %1").arg(rtnCode.isNull() ? QStringLiteral("(null)") : rtnCode));

    // Checks run in order: kRtnCodeZrrOk, then kReturnCodeOk, then the function-ID list. A listed
    // call is therefore handed over even when its business code fails.
    if (!rtnCode.isNull() && rtnCode == kRtnCodeZrrOk) {
        decision.handOver = true;
    } else if (!rtnCode.isNull() && rtnCode == kReturnCodeOk) {
        decision.handOver = true;
    } else if (NsrxxFuncIds::kAll.contains(request.funcId())) {
        decision.handOver = true;
    } else {
        decision.showTip = true;
        // The text can be null when the reply carries no message.
        decision.tipText = reply.rtnMsg();
    }
    return decision;
}
