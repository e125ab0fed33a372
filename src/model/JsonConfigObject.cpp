/*
 * Gives the run one configuration record, a function-local static constructed on first call.
 */
#include "model/JsonConfigObject.h"

JsonConfigObject &gJsonConfig()
{
    static JsonConfigObject config;
    return config;
}
