/*
 * Collects module registrations in a name-keyed map that is built on first use, so static
 * initialisers can register in any order; registerAllModules runs them in name order.
 */
#include "BureauModule.h"

#include <map>
#include <string>

namespace bureau {
namespace {
std::map<std::string, ModuleRegistration> &modules()
{
    static std::map<std::string, ModuleRegistration> registry;
    return registry;
}
} // namespace

bool registerModule(const char *name, ModuleRegistration registration)
{
    // A second module with the same name replaces the first.
    modules()[name] = std::move(registration);
    return true;
}

void registerAllModules(BureauContext &context)
{
    for (auto &[name, registration] : modules())
        registration(context);
}
} // namespace bureau
