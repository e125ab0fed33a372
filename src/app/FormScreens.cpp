/*
 * Registers the form screen classes with the platform's controller registry: one settings screen,
 * four personal screens and three school screens, grouped as their include paths show. A form root
 * names its controller class, and the form kit can only show a root whose class is registered
 * here, so a new form screen needs both its include and its line below.
 */
#include "app/FormScreens.h"

#include "platform/formkit/FormControllerRegistry.h"
#include "screens/personal/GrgnJbxxViewController.h"
#include "screens/personal/GrgnLoginViewController.h"
#include "screens/personal/GrgnMenuViewController.h"
#include "screens/personal/GrgnMxQueryViewController.h"
#include "screens/school/NsrxxLoginViewController.h"
#include "screens/school/NsrxxMenuViewController.h"
#include "screens/school/NsrxxRegViewController.h"
#include "screens/settings/XtszViewController.h"

// One line per form screen class whose name a form root carries, e.g.
//     platform::FormControllerRegistry::registerController<GrgnMxQueryViewController>();
void registerFormScreens()
{
    // One call per class, each with the class as its template argument and no other input.
    platform::FormControllerRegistry::registerController<XtszViewController>();
    platform::FormControllerRegistry::registerController<GrgnLoginViewController>();
    platform::FormControllerRegistry::registerController<GrgnMenuViewController>();
    platform::FormControllerRegistry::registerController<GrgnMxQueryViewController>();
    platform::FormControllerRegistry::registerController<GrgnJbxxViewController>();
    platform::FormControllerRegistry::registerController<NsrxxMenuViewController>();
    platform::FormControllerRegistry::registerController<NsrxxLoginViewController>();
    platform::FormControllerRegistry::registerController<NsrxxRegViewController>();
}
