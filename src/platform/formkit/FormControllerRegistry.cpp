/*
 * Keeps a process-wide table from names to screen factories and builds from it the screen for a
 * form root. registerController fills the table. controllerForRoot looks up the root's controller
 * name, falls back to a plain FormViewController, and hands the root to initWithRoot.
 */
#include "platform/formkit/FormControllerRegistry.h"

#include "platform/formkit/FormViewController.h"
#include "platform/ui/SystemLog.h"

#include <QHash>

namespace platform {

namespace {
QHash<QString, FormControllerRegistry::Factory> &factories()
{
    // Created on first use and shared by all the functions here.
    static QHash<QString, FormControllerRegistry::Factory> registered;
    return registered;
}
} // namespace

void FormControllerRegistry::registerController(const QString &name, Factory factory)
{
    // An empty name or an empty factory is ignored; registering a name again replaces its earlier
    // factory.
    if (!name.isEmpty() && factory)
        factories().insert(name, std::move(factory));
}

bool FormControllerRegistry::isRegistered(const QString &name)
{
    return factories().contains(name);
}

std::shared_ptr<FormViewController> FormControllerRegistry::controllerForRoot(const FormRootPtr &root)
{
    if (!root)
        return {};
    std::shared_ptr<FormViewController> controller;
    const auto factory = factories().constFind(root->controllerName());
    if (factory != factories().constEnd()) {
        controller = (*factory)();
    } else {
        // An empty name falls back without a log line; only a name that was given but not
        // registered is logged.
        if (!root->controllerName().isEmpty())
            systemLog(QStringLiteral("form controller \"%1\" is not registered; showing \"%2\" on a plain form screen")
                          .arg(root->controllerName(), root->title()));
        controller = std::make_shared<FormViewController>();
    }
    // A factory that returns null, or a screen that refuses the root, gives a null result rather
    // than a half-made screen.
    if (!controller || !controller->initWithRoot(root))
        return {};
    return controller;
}

} // namespace platform
