#include "app/FormScreens.h"

#include "platform/formkit/FormControllerRegistry.h"
#include "screens/settings/XtszViewController.h"

// One line per form screen class whose name a form root carries, e.g.
//     platform::FormControllerRegistry::registerController<GrgnMxQueryViewController>();
void registerFormScreens()
{
    platform::FormControllerRegistry::registerController<XtszViewController>();
}
