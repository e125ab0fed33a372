/*
 * Runs one update check synchronously and turns its outcome into an alert. Later, when the alert's
 * update button is pressed, it opens the download address stored by that check, so check must run
 * before alertButtonTapped can open anything.
 */
#include "screens/home/HomeUpdateCheck.h"

#include "model/UpdateCheck.h"
#include "platform/ui/Bundle.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/UrlOpener.h"
#include "service/ClientSettings.h"

HomeUpdateCheck::HomeUpdateCheck(FetchText fetchText, ShowAlert showAlert)
    : m_fetchText(std::move(fetchText)), m_showAlert(std::move(showAlert))
{
}

void HomeUpdateCheck::check(bool silent, bool isAppStore)
{
    QString fetchError;
    // With no fetcher the text stays null, and the result carries the default error text.
    const QString text = m_fetchText ? m_fetchText(UpdateCheck::feedUrl(), &fetchError) : QString();
    UpdateCheck result;
    if (text.isNull()) {
        result.error = fetchError.isEmpty() ? QStringLiteral("the update feed could not be read") : fetchError;
    } else {
        // evaluate is reached only with text that was read; it compares the feed with the bundle's
        // short version.
        result = UpdateCheck::evaluate(text, platform::Bundle::shortVersion(), isAppStore,
                                       ClientSettings::shared().appStoreUrl);
    }

    if (result.outcome == UpdateCheck::Outcome::Unreadable) {
        platform::systemLog(QStringLiteral("move failed:%1").arg(result.error));
        // A failed check is not an update on offer; only the user who asked hears of it.
        if (!silent)
            m_showAlert(QStringLiteral("更新"), QStringLiteral("检查更新失败，请稍后再试"), QStringLiteral("确定"), {}, 0);
        return;
    }
    // Stored before any alert shows, because the tap arrives later through alertButtonTapped.
    download_url = result.downloadUrl;
    const QString message = QStringLiteral("有新的版本更新，是否前往更新？");
    switch (result.outcome) {
    case UpdateCheck::Outcome::UpToDate:
        if (!silent)
            m_showAlert(QStringLiteral("更新"), QStringLiteral("此版本为最新版本"), QStringLiteral("确定"), {}, kUpToDateTag);
        break;
    case UpdateCheck::Outcome::OptionalUpdate:
        // In the optional offer "关闭" is the cancel button at index 0 and "更新" sits at index 1; the
        // compulsory offer has only "更新", at index 0.
        m_showAlert(QStringLiteral("更新"), message, QStringLiteral("关闭"), {QStringLiteral("更新")}, kUpdateOptionalTag);
        break;
    case UpdateCheck::Outcome::CompulsoryUpdate:
        m_showAlert(QStringLiteral("更新"), message, QStringLiteral("更新"), {}, kUpdateCompulsoryTag);
        break;
    // Already handled by the return above; listed so the switch names every outcome.
    case UpdateCheck::Outcome::Unreadable:
        break;
    }
}

void HomeUpdateCheck::alertButtonTapped(int tag, int buttonIndex) const
{
    if ((tag == kUpdateOptionalTag && buttonIndex == 1) || (tag == kUpdateCompulsoryTag && buttonIndex == 0))
        platform::UrlOpener::openURL(QUrl(download_url));
}
