/*
 * Form screen for the basic-information root. It styles the root's text bold at size 14, and its
 * back button pops one screen without animation.
 */
#include "screens/personal/GrgnJbxxViewController.h"

#include "platform/ui/NavigationController.h"
#include "base/BackArrowButton.h"
#include "base/FormLook.h"

GrgnJbxxViewController::GrgnJbxxViewController(QObject *parent)
    : TAVOFormViewController(parent)
{
}

bool GrgnJbxxViewController::initWithRoot(platform::FormRootPtr root)
{
    if (!TAVOFormViewController::initWithRoot(root))
        return false;
    setHeaderTitle(root->title());
    auto look = FormLook::ownAppearance(*root);
    FormLook::useBoldText(*look, 14);
    return true;
}

void GrgnJbxxViewController::viewDidLoad()
{
    TAVOFormViewController::viewDidLoad();
    // After the base load, the header shows the fixed title, replacing the root's title if
    // initWithRoot ran earlier.
    setHeaderTitle(QStringLiteral("个人基本信息"));
}

void GrgnJbxxViewController::initBackButtonItem()
{
    installBackArrowButton(*this, [this] { backButtonClick(); });
}

void GrgnJbxxViewController::backButtonClick()
{
    if (platform::NavigationController *nav = navigationController())
        nav->popViewControllerAnimated(false);
}
