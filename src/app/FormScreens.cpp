#include "app/FormScreens.h"

#include "platform/formkit/FormControllerRegistry.h"

// One line per form screen class whose name a form root carries, e.g.
//     platform::FormControllerRegistry::registerController<GrgnMxQueryViewController>();
void registerFormScreens()
{
}
