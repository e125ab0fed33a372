/*
 * Factories that build a school screen on its named form definition and return null when
 * initWithRoot rejects the root, so callers must check the result before pushing it.
 */
#include "screens/school/NsrxxScreens.h"

#include "platform/formkit/FormDefinition.h"
#include "screens/school/NsrxxLoginViewController.h"
#include "screens/school/NsrxxMenuViewController.h"

namespace NsrxxScreens {

namespace {

template<typename Screen>
std::shared_ptr<platform::ViewController> make(const QString &definition)
{
    auto screen = std::make_shared<Screen>();
    // A failed init drops the screen; it is never returned half-built.
    if (!screen->initWithRoot(platform::FormDefinition::rootWithName(definition)))
        return nullptr;
    return screen;
}

} // namespace

std::shared_ptr<platform::ViewController> makeMenu()
{
    return make<NsrxxMenuViewController>(QStringLiteral("nsrxxmenuform"));
}

std::shared_ptr<platform::ViewController> makeLogin()
{
    return make<NsrxxLoginViewController>(QStringLiteral("nsrxxloginform"));
}

} // namespace NsrxxScreens
