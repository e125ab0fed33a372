// The business content of a reply: envelope, list replies (every list "XSSX" names),
// the school list and the SMS-code reply, and the log's masking of it.
#include "FuzzSupport.h"

#include "model/ReplyReaders.h"
#include "service/SecretMask.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

namespace {
void readList(const ReplyList &list)
{
    (void)list.title().size();
    for (const QString &key : list.fieldKeys())
        (void)list.label(key).size();
    for (const ReplyRow &row : list.rows()) {
        const QList<ReplyField> fields = list.fields(row);
        LQ_FUZZ_CHECK(fields.size() == list.fieldKeys().size());
    }
    (void)list.row(list.rows().size()).keys();
    (void)list.row(-1).keys();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const BusinessReply reply = BusinessReply::fromContent(fuzz::text(data, size));
    (void)reply.rtnCode().size();
    (void)reply.rtnMsg().size();
    const ReplyDetail detail = reply.detail();
    const QStringList names = detail.listNames();
    LQ_FUZZ_CHECK(detail.listCount() == names.size());
    for (qsizetype i = 0; i < names.size() && i < 64; ++i) {
        (void)detail.title(names.at(i)).size();
        readList(detail.listAt(i));
    }
    readList(detail.listAt(names.size()));
    readList(detail.schoolList());
    const QList<ReplyRow> messages = reply.messageList();
    const std::optional<SmsCodeReply> code = reply.smsCode();
    LQ_FUZZ_CHECK(code.has_value() == !messages.isEmpty());
    if (code)
        LQ_FUZZ_CHECK(code->yzm == messages.constLast().value(kYzmKey));
    (void)SecretMask::maskedJson(reply.topValue());
    return 0;
}
