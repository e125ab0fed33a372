#include "screens/home/HomeViewController.h"

#include "platform/ui/Bundle.h"
#include "platform/ui/SystemLog.h"
#include "platform/ui/UrlOpener.h"
#include "model/UpdateCheck.h"
#include "service/ClientSettings.h"

void HomeViewController::onCheckVersion(bool silent)
{
    QString fetchError;
    const QString text = m_routes.fetchText ? m_routes.fetchText(UpdateCheck::feedUrl(), &fetchError) : QString();
    UpdateCheck check;
    if (text.isNull()) {
        check.error = fetchError.isEmpty() ? QStringLiteral("the update feed could not be read") : fetchError;
    } else {
        check = UpdateCheck::evaluate(text, platform::Bundle::shortVersion(), isAppStore,
                                      ClientSettings::shared().appStoreUrl);
    }

    if (check.outcome == UpdateCheck::Outcome::Unreadable) {
        platform::systemLog(QStringLiteral("move failed:%1").arg(check.error));
        // A failed check is not an update on offer; only the user who asked hears of it.
        if (!silent)
            showAlert(QStringLiteral("更新"), QStringLiteral("检查更新失败，请稍后再试"), QStringLiteral("确定"), {}, 0);
        return;
    }
    download_url = check.downloadUrl;
    const QString message = QStringLiteral("有新的版本更新，是否前往更新？");
    switch (check.outcome) {
    case UpdateCheck::Outcome::UpToDate:
        if (!silent)
            showAlert(QStringLiteral("更新"), QStringLiteral("此版本为最新版本"), QStringLiteral("确定"), {}, kUpToDateTag);
        break;
    case UpdateCheck::Outcome::OptionalUpdate:
        showAlert(QStringLiteral("更新"), message, QStringLiteral("关闭"), {QStringLiteral("更新")}, kUpdateOptionalTag);
        break;
    case UpdateCheck::Outcome::CompulsoryUpdate:
        showAlert(QStringLiteral("更新"), message, QStringLiteral("更新"), {}, kUpdateCompulsoryTag);
        break;
    case UpdateCheck::Outcome::Unreadable:
        break;
    }
}

void HomeViewController::clickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex)
{
    const int tag = alertView ? alertView->tag() : 0;
    if ((tag == kUpdateOptionalTag && buttonIndex == 1) || (tag == kUpdateCompulsoryTag && buttonIndex == 0))
        platform::UrlOpener::openURL(QUrl(download_url));
}

platform::AlertView *HomeViewController::showAlert(const QString &title, const QString &message,
                                                   const QString &cancel, const QStringList &others, int tag)
{
    auto *alert = new platform::AlertView(title, message, this, cancel, others);
    if (tag != 0)
        alert->setTag(tag);
    alert->show();
    return alert;
}
