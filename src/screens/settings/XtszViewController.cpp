/*
 * Settings screen that, after the base accepts the root, sets bold label and value fonts on the
 * root's effective appearance. The header starts as the root's title, and viewDidLoad replaces it
 * with a fixed title.
 */
#include "screens/settings/XtszViewController.h"

#include "platform/formkit/FormAppearance.h"
#include "platform/ui/Fonts.h"

XtszViewController::XtszViewController(QObject *parent)
    : TAVOFormViewController(parent)
{
}

bool XtszViewController::initWithRoot(platform::FormRootPtr root)
{
    // The root is moved into the base, so the lines below must reach it through this->root().
    if (!TAVOFormViewController::initWithRoot(std::move(root)))
        return false;
    // The base gave the root its own copy of the appearance.
    platform::FormAppearancePtr look = this->root()->effectiveAppearance();
    look->labelFont = platform::boldSystemFontOfSize(16);
    look->valueFont = platform::boldSystemFontOfSize(14);
    setHeaderTitle(this->root()->title());
    return true;
}

void XtszViewController::viewDidLoad()
{
    TAVOFormViewController::viewDidLoad();
    // Set after the base viewDidLoad, so this fixed title replaces the one set in initWithRoot.
    setHeaderTitle(QStringLiteral("系统设置"));
}
