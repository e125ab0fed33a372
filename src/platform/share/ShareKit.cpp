/*
 * Keeps the share kit's process-wide settings in one function-local State and turns them into
 * share addresses and menus. start, registerApp and setAddressTemplates only store values.
 * shareAddress fills a platform's template with percent-encoded content. showShareMenu checks that
 * the kit is started and that a key window exists, reporting either failure to onFailure, then
 * replaces any earlier menu with a new one laid over the window; the menu is held through a
 * QPointer, so it reads null once the menu has deleted itself.
 */
#include "platform/share/ShareKit.h"

#include "platform/share/ShareMenu.h"
#include "platform/ui/Window.h"

#include <QPointer>

namespace platform {

namespace {
struct State {
    bool started = false;
    QString appId;
    QMap<QString, QString> templates;
    QPointer<ShareMenu> menu;
};
State &state()
{
    // A function-local static is built on first use, so no order of static initialisation matters.
    static State s;
    return s;
}

QString encoded(const QString &value)
{
    // toPercentEncoding leaves only unreserved characters as they are, so '&', '=', '#' and spaces
    // in a value become %XX escapes.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

QString ShareResult::description() const
{
    return QStringLiteral("ShareResult(platform: %1, address: %2)")
        .arg(platformId, address.toString(QUrl::FullyEncoded));
}

void ShareKit::start()
{
    state().started = true;
}

bool ShareKit::isStarted()
{
    return state().started;
}

void ShareKit::registerApp(const QString &appId)
{
    state().appId = appId;
}

QString ShareKit::registeredAppId()
{
    return state().appId;
}

void ShareKit::setAddressTemplates(const QMap<QString, QString> &templates)
{
    state().templates = templates;
}

QMap<QString, QString> ShareKit::addressTemplates()
{
    return state().templates;
}

QUrl ShareKit::shareAddress(const QString &platformId, const ShareContent &content)
{
    QString address = state().templates.value(platformId);
    // No template for the id gives an empty QUrl, which ShareMenu::choose reports as an unknown
    // platform.
    if (address.isEmpty())
        return {};
    // For {text} the link is appended to the description unless it already appears there;
    // description "Look" with url "u" gives "Look u". An empty url is always contained, so the
    // text is then the description alone.
    const QString text = content.description.contains(content.url)
        ? content.description
        : content.description + QLatin1Char(' ') + content.url;
    // Values are encoded before they go in, so none can add parameters of its own.
    address.replace(QLatin1String("{url}"), encoded(content.url))
        .replace(QLatin1String("{title}"), encoded(content.title))
        .replace(QLatin1String("{description}"), encoded(content.description))
        .replace(QLatin1String("{text}"), encoded(text.trimmed()))
        .replace(QLatin1String("{appid}"), encoded(state().appId));
    // StrictMode makes a malformed address invalid instead of corrected, so choose reports it as a
    // failure.
    return QUrl(address, QUrl::StrictMode);
}

QString ShareKit::platformName(const QString &platformId)
{
    static const QMap<QString, QString> names{
        {QStringLiteral("sms"), QStringLiteral("短信")},
        {QStringLiteral("sinaweibo"), QStringLiteral("新浪微博")},
        {QStringLiteral("weixin_session"), QStringLiteral("微信好友")},
        {QStringLiteral("weixin_timeline"), QStringLiteral("微信朋友圈")},
        {QStringLiteral("renren"), QStringLiteral("人人网")},
        {QStringLiteral("qqweibo"), QStringLiteral("腾讯微博")},
        {QStringLiteral("qzone"), QStringLiteral("QQ空间")},
        {QStringLiteral("kaixin"), QStringLiteral("开心网")},
        {QStringLiteral("douban"), QStringLiteral("豆瓣")},
        {QStringLiteral("email"), QStringLiteral("邮件")},
    };
    // Unknown ids fall back to the id itself.
    return names.value(platformId, platformId);
}

ShareMenu *ShareKit::showShareMenu(const ShareContent &content, const QStringList &platformIds,
                                   const ShareMenuOptions &options, const ShareListeners &listeners)
{
    if (!isStarted()) {
        if (listeners.onFailure)
            listeners.onFailure(NotStarted, QStringLiteral("the share kit has not been started"));
        return nullptr;
    }
    Window *window = Window::keyWindow();
    if (!window) {
        if (listeners.onFailure)
            listeners.onFailure(NoWindow, QStringLiteral("no window to show the share menu in"));
        return nullptr;
    }
    // Only one menu is up at a time: the old one is dismissed without reporting to its listeners.
    if (state().menu)
        state().menu->dismiss();
    auto *menu = new ShareMenu(content, platformIds, options, listeners);
    window->addOverlay(menu);
    // The menu covers the whole window so the dimmed area can catch taps; its resizeEvent then
    // lays out the sheet.
    menu->setGeometry(window->rect());
    state().menu = menu;
    return menu;
}

ShareMenu *ShareKit::visibleMenu()
{
    // A dismissed menu still exists until its deferred deletion runs, so isDismissed is checked as
    // well.
    return state().menu && !state().menu->isDismissed() ? state().menu.data() : nullptr;
}

} // namespace platform
