/*
 * Opens the share menu that recommends the client, using the site address from the shared client
 * settings both as the link and inside the text.
 */
#include "screens/home/HomeShare.h"

#include "platform/share/ShareKit.h"
#include "platform/ui/SystemLog.h"
#include "service/ClientSettings.h"

void HomeShare::showShareMenu()
{
    platform::systemLog(QStringLiteral("onShowShareMenuButtonClicked"));
    const ClientSettings &settings = ClientSettings::shared();
    // The app id and address templates are registered again at every opening, before the menu is
    // shown.
    platform::ShareKit::registerApp(settings.weixinAppId);
    platform::ShareKit::setAddressTemplates(settings.shareAddressTemplates);

    platform::ShareContent content;
    content.url = settings.siteUrl;
    content.title = QStringLiteral("岚桥地税App");
    // The description ends with the site address followed by a full stop.
    content.description = QStringLiteral("岚桥地税手机客户端，随时随地查发票，第一时间了解税收政策，掌握办税动态，IOS版下载地址:")
        + settings.siteUrl + QStringLiteral("。");
    // These six platforms are offered, in this order.
    const QStringList platforms{QStringLiteral("sms"),    QStringLiteral("sinaweibo"), QStringLiteral("weixin_timeline"),
                                QStringLiteral("renren"), QStringLiteral("qqweibo"),   QStringLiteral("kaixin")};
    platform::ShareMenuOptions options;
    options.supportedOrientations = 2;   // portrait only
    options.statusBarHidden = false;
    options.anchorView = nullptr;
    platform::ShareListeners listeners;
    listeners.onCancel = [] { platform::systemLog(QStringLiteral("OnCancel: share is cancelled")); };
    listeners.onFailure = [](int code, const QString &message) {
        platform::systemLog(QStringLiteral("OnFailure: %1  %2").arg(code).arg(message));
    };
    listeners.onResult = [](const platform::ShareResult &result) {
        platform::systemLog(QStringLiteral("OnResult: %1").arg(result.description()));
    };
    platform::ShareKit::showShareMenu(content, platforms, options, listeners);
}
