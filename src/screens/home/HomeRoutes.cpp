#include "screens/home/HomeRoutes.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/SystemLog.h"
#include "screens/home/PendingScreen.h"
#include "service/Constants.h"
#include "service/Network.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

std::shared_ptr<platform::ViewController> pending(const QString &screen, const QString &title)
{
    platform::systemLog(QStringLiteral("%1 is not part of this build; showing a placeholder").arg(screen));
    return std::make_shared<PendingScreen>(screen, title);
}

QString fetchTextSynchronously(const QUrl &url, QString *error)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(kWebRequestTimeout * 1000);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply *reply = Network::manager()->get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Synchronous by design: the screen takes no input until the text is read.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 400) {
        if (error)
            *error = reply->error() != QNetworkReply::NoError ? reply->errorString()
                                                              : QStringLiteral("HTTP status %1").arg(status);
        return QString();
    }
    const QByteArray body = reply->readAll();
    return body.isNull() ? QString(QLatin1String("")) : QString::fromUtf8(body);
}

} // namespace

HomeRoutes HomeRoutes::standard()
{
    HomeRoutes r;
    r.loadConfiguration = [](const QString &configUrl) {
        platform::systemLog(QStringLiteral("remote configuration loader is not part of this build: %1").arg(configUrl));
    };
    r.fetchText = fetchTextSynchronously;
    r.openWebPage = [](platform::NavigationController *nav, const QString &title, const QString &address) {
        auto screen = std::make_shared<PendingScreen>(QStringLiteral("WebViewController"), title);
        platform::systemLog(QStringLiteral("web page screen is not part of this build; showing a placeholder"));
        if (nav)
            nav->pushViewController(screen, false);
        screen->loadRequestUrl(address);
    };
    r.invoiceQuery = [] { return pending(QStringLiteral("FpcxViewController"), QStringLiteral("发票查询")); };
    r.taxOfficeList = [] { return pending(QStringLiteral("TaxInfoListViewController"), QStringLiteral("办税地图")); };
    r.personalMenu = [] { return pending(QStringLiteral("GrgnMenuViewController"), QStringLiteral("个人服务")); };
    r.personalLogin = [] { return pending(QStringLiteral("GrgnLoginViewController"), QStringLiteral("个人服务")); };
    r.schoolMenu = [] { return pending(QStringLiteral("NsrxxMenuViewController"), QStringLiteral("纳税人学堂")); };
    return r;
}
