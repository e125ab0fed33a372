#pragma once

#include <QString>

// A screen sends its names and values as lists joined with kParamSeparator, which the server
// splits on and which has no escape. An entry whose text goes into such a list as typed takes
// no edit that would bring the separator in, so what is sent is what the user sees.
namespace ParamListInput {

// Whether an edit that puts `replacement` into such an entry is taken.
bool acceptsEdit(const QString &replacement);

} // namespace ParamListInput
