/*
 * Builds the grouped settings form whose button rows call back into the home screen. Each row
 * holds a weak reference to the home screen and a plain handler. The handler locks the reference
 * when the row is selected and does nothing if the home screen is already gone.
 */
#include "screens/home/HomeSettings.h"

#include "platform/formkit/FormElements.h"
#include "platform/formkit/FormSection.h"
#include "platform/ui/SystemLog.h"
#include "screens/home/HomeViewController.h"
#include "service/Constants.h"

namespace {
using HomeRef = std::weak_ptr<HomeViewController>;

void onCheckUpdateRowSelected(const HomeRef &home)
{
    platform::systemLog(QStringLiteral("checkUpdatebutton checed"));
    if (auto h = home.lock())
        h->onCheckVersion(false);
}

void onShareRowSelected(const HomeRef &home)
{
    platform::systemLog(QStringLiteral("shareButton checed"));
    if (auto h = home.lock())
        h->onShowShareMenuButtonClicked();
}

void onFeedbackRowSelected(const HomeRef &home)
{
    if (auto h = home.lock())
        h->openUrlWithWebView(QStringLiteral("意见反馈"), kServerBaseUrl, QStringLiteral("/about/yjfk.html"));
}

void onVersionInfoRowSelected(const HomeRef &home)
{
    if (auto h = home.lock())
        h->showVersionInfo();
}

// The closure copies the handler pointer and the weak reference, so the form never keeps the home
// screen alive.
platform::FormElementPtr button(const QString &title, void (*action)(const HomeRef &), const HomeRef &home)
{
    auto element = std::make_shared<platform::FormButtonElement>(title);
    element->setOnSelected([action, home](platform::FormElement &) { action(home); });
    return element;
}
} // namespace

platform::FormRootPtr HomeSettings::makeRoot(const HomeRef &home, bool withUpdateCheck)
{
    auto root = std::make_shared<platform::FormRoot>();
    root->setGrouped(true);
    root->setTitle(QStringLiteral("系统设置"));
    root->setControllerName(QStringLiteral("XtszViewController"));
    auto section = std::make_shared<platform::FormSection>();
    platform::FormElementPtr checkUpdate = button(QStringLiteral("检查更新"), onCheckUpdateRowSelected, home);
    // The update row is built either way but added only when asked, so when it is present it comes
    // first, ahead of share, feedback and version.
    if (withUpdateCheck)
        section->addElement(checkUpdate);
    section->addElement(button(QStringLiteral("分享推荐"), onShareRowSelected, home));
    section->addElement(button(QStringLiteral("意见反馈"), onFeedbackRowSelected, home));
    section->addElement(button(QStringLiteral("版本信息"), onVersionInfoRowSelected, home));
    root->addSection(section);
    return root;
}
