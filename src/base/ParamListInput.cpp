/*
 * Turns away an edit whose replacement text holds the separator; an empty replacement is taken.
 */
#include "base/ParamListInput.h"

#include "service/Constants.h"

namespace ParamListInput {

bool acceptsEdit(const QString &replacement)
{
    return !replacement.contains(kParamSeparator);
}

} // namespace ParamListInput
