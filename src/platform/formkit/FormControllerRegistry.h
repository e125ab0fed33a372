#pragma once

#include "platform/formkit/FormRoot.h"

#include <QString>

#include <functional>
#include <memory>

namespace platform {

class FormViewController;

// Screen classes by name, so that a root's controller name picks the screen that shows it.
// The client registers its form screens once at start (a static library gives no reliable
// self-registration).
class FormControllerRegistry
{
public:
    using Factory = std::function<std::shared_ptr<FormViewController>()>;

    static void registerController(const QString &name, Factory factory);
    template<typename Screen>
    static void registerController(const QString &name = QString::fromLatin1(Screen::staticMetaObject.className()))
    {
        registerController(name, [] { return std::make_shared<Screen>(); });
    }
    static bool isRegistered(const QString &name);

    // A new screen of the class the root names, made with initWithRoot; a plain form screen
    // when the name is empty or unknown (logged). Null when the screen refuses the root.
    static std::shared_ptr<FormViewController> controllerForRoot(const FormRootPtr &root);
};

} // namespace platform
