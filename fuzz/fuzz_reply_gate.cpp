// The form screens' reply gate reading the business content: the first byte picks the call
// and the transport code, the rest is the content. What the gate logs is masked.
#include "FuzzSupport.h"

#include "service/SecretMask.h"
#include "model/FormReplyGate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

namespace {
// Every value under a secret key, at any depth, is the mask.
bool allMasked(const QJsonValue &value)
{
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            if (!allMasked(v))
                return false;
        return true;
    }
    if (!value.isObject())
        return true;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SecretMask::isSecretName(it.key()) ? it.value() != QJsonValue(SecretMask::kMask) : !allMasked(it.value()))
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const QStringList calls{QStringLiteral("zrr_login"), QStringLiteral("nsrxx_login"),
                                   QStringLiteral("nsrxxxyzc"), QStringLiteral("dxssp_nsrxx"),
                                   QStringLiteral("zrr_grcbxx"), QString()};
    static const QStringList codes{QStringLiteral("00"), QStringLiteral("99"), QString(), QStringLiteral("ZRR0000")};
    const QString funcId = calls.at(data[0] % calls.size());
    const QString code = codes.at((data[0] / calls.size()) % codes.size());
    const QString content = fuzz::text(data + 1, size - 1);
    const auto request = PmpRequestMessage::builder().setFuncId(funcId).setParams({}).setValues({}).build();
    const auto response = PmpResponsesMessage::builder().setReturnCode(code).setReturnMsg({})
                              .setBusinessContent(content).build();
    LQ_FUZZ_CHECK(request && response);
    const FormReplyGateDecision decision = evaluateFormReplyGate(*request, *response);
    LQ_FUZZ_CHECK(!(decision.handOver && decision.showTip));
    if (code != QLatin1String("00"))
        LQ_FUZZ_CHECK(!decision.handOver && !decision.showTip);
    else
        LQ_FUZZ_CHECK(decision.handOver || decision.showTip);

    const QJsonDocument doc = QJsonDocument::fromJson(content.toUtf8());
    const QJsonValue top = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    LQ_FUZZ_CHECK(allMasked(SecretMask::maskedJson(top)));
    return 0;
}
