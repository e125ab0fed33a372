// The remote configuration; the feeds it names answer with the rest of the input.
#include "FuzzSupport.h"

#include "model/JsonConfigObject.h"
#include "service/HttpUtils.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = fuzz::text(data, size);
    // "config\x01notices\x01taxlocation": one input drives all three texts.
    const QStringList parts = input.split(QChar(1));
    const QString notices = parts.value(1);
    const QString offices = parts.value(2);
    HttpUtils().readConfiguration(parts.value(0), QString(), [&](const QString &address) {
        if (address.isNull())
            return QString();
        return address.contains(QLatin1String("notice")) ? notices : offices;
    });
    const JsonConfigObject &json = gJsonConfig();
    LQ_FUZZ_CHECK(json.smArray && json.sfjnArray && json.noticeArray);
    for (const DmObjectPtr &sm : *json.smArray) {
        LQ_FUZZ_CHECK(sm);
        if (sm->ysxmArray) {
            for (const DmObjectPtr &sub : *sm->ysxmArray)
                LQ_FUZZ_CHECK(sub);
        }
    }
    HttpUtils().readConfiguration(std::nullopt, QStringLiteral("fuzz"), [](const QString &) { return QString(); });
    LQ_FUZZ_CHECK(gJsonConfig().smArray->isEmpty() && gJsonConfig().noticeArray->isEmpty());
    return 0;
}
