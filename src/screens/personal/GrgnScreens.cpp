/*
 * Builds the personal menu and login screens from named form definitions. make loads the
 * definition, creates the screen type and runs initWithRoot. It returns null when the definition
 * is missing or initialisation fails.
 */
#include "screens/personal/GrgnScreens.h"

#include "platform/formkit/FormDefinition.h"
#include "screens/personal/GrgnLoginViewController.h"
#include "screens/personal/GrgnMenuViewController.h"

namespace GrgnScreens {

namespace {

template<typename Screen>
std::shared_ptr<platform::ViewController> make(const QString &definition)
{
    platform::FormRootPtr root = platform::FormDefinition::rootWithName(definition);
    if (!root)
        return {};
    auto screen = std::make_shared<Screen>();
    if (!screen->initWithRoot(root))
        return {};
    return screen;
}

} // namespace

std::shared_ptr<platform::ViewController> makeMenu()
{
    return make<GrgnMenuViewController>(QStringLiteral("grmenuform"));
}

std::shared_ptr<platform::ViewController> makeLogin()
{
    return make<GrgnLoginViewController>(QStringLiteral("grloginform"));
}

} // namespace GrgnScreens
