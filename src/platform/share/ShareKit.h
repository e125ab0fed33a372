#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QWidget;

namespace platform {

class ShareMenu;

// What is shared: a link with a title and a description.
struct ShareContent {
    QString url;
    QString title;
    QString description;
};

// The outcome of choosing a platform.
struct ShareResult {
    QString platformId;
    QUrl address;   // the share address that was opened
    QString description() const;
};

struct ShareListeners {
    std::function<void()> onCancel;
    std::function<void(int code, const QString &message)> onFailure;
    std::function<void(const ShareResult &result)> onResult;
};

struct ShareMenuOptions {
    int supportedOrientations = 2;   // portrait
    bool statusBarHidden = false;
    QWidget *anchorView = nullptr;   // pads only; phones show a sheet
};

// The social-share kit. Started once at launch; apps register their ids before sharing.
// Sharing opens a platform's share address, made from an address template of the app's
// settings, through the URL opener.
class ShareKit
{
public:
    enum FailureCode {
        NotStarted = -1,
        UnknownPlatform = -2,
        NoWindow = -3,
        OpenFailed = -4,
    };

    static void start();
    static bool isStarted();
    static void registerApp(const QString &appId);
    static QString registeredAppId();

    // Platform id to address template; "{url}", "{title}", "{description}", "{text}"
    // (description and link) and "{appid}" are replaced by their percent-encoded values.
    static void setAddressTemplates(const QMap<QString, QString> &templates);
    static QMap<QString, QString> addressTemplates();
    static QUrl shareAddress(const QString &platformId, const ShareContent &content);

    // The name a platform is listed under ("sinaweibo" is "新浪微博"); the id itself when unknown.
    static QString platformName(const QString &platformId);

    // Shows the share menu as a sheet in the key window; each outcome reaches one listener.
    static ShareMenu *showShareMenu(const ShareContent &content, const QStringList &platformIds,
                                    const ShareMenuOptions &options, const ShareListeners &listeners);
    // The menu on screen, or null.
    static ShareMenu *visibleMenu();
};

} // namespace platform
