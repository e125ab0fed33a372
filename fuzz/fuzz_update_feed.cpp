// The update feed against this client's version (the first byte picks the store build).
// The outcome is one of the four; the store flag only picks the link.
#include "FuzzSupport.h"

#include "model/UpdateCheck.h"
#include "platform/ui/Bundle.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::silenceLog();
    return 0;
}

namespace {
using Outcome = UpdateCheck::Outcome;

bool defined(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Unreadable:
    case Outcome::UpToDate:
    case Outcome::OptionalUpdate:
    case Outcome::CompulsoryUpdate:
        return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool isAppStore = data[0] & 1;
    const QString feed = fuzz::text(data + 1, size - 1);
    const QString version = platform::Bundle::shortVersion();
    const QString store = QStringLiteral("https://store.example/app");

    const UpdateCheck check = UpdateCheck::evaluate(feed, version, isAppStore, store);
    LQ_FUZZ_CHECK(defined(check.outcome));
    const bool unreadable = check.outcome == Outcome::Unreadable;
    LQ_FUZZ_CHECK(unreadable == !check.error.isEmpty());
    if (unreadable)
        LQ_FUZZ_CHECK(check.downloadUrl.isEmpty());
    else if (isAppStore)
        LQ_FUZZ_CHECK(check.downloadUrl == store);

    const UpdateCheck otherBuild = UpdateCheck::evaluate(feed, version, !isAppStore, store);
    LQ_FUZZ_CHECK(otherBuild.outcome == check.outcome);

    const UpdateCheck otherVersion = UpdateCheck::evaluate(feed, version + QStringLiteral(".1"), isAppStore, store);
    LQ_FUZZ_CHECK(defined(otherVersion.outcome));
    LQ_FUZZ_CHECK((otherVersion.outcome == Outcome::Unreadable) == unreadable);
    // One feed names one version: at most one of the two is up to date, and "FORCE" decides
    // for every other version alike.
    const bool upToDate = check.outcome == Outcome::UpToDate;
    const bool otherUpToDate = otherVersion.outcome == Outcome::UpToDate;
    LQ_FUZZ_CHECK(!(upToDate && otherUpToDate));
    if (upToDate || otherUpToDate) {
        const Outcome offered = upToDate ? otherVersion.outcome : check.outcome;
        LQ_FUZZ_CHECK(offered == Outcome::OptionalUpdate || offered == Outcome::CompulsoryUpdate);
    } else {
        LQ_FUZZ_CHECK(otherVersion.outcome == check.outcome);
    }
    return 0;
}
