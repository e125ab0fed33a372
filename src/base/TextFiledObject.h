#pragma once

#include "platform/ui/TextField.h"

#include <QPointer>

#include <cstdint>

// A text field registered on a plain screen for input checks: one whose text the screen sends,
// so it must not be empty, is bounded in length and takes no list separator.
struct TextFiledObject {
    QPointer<platform::TextField> textFiled;
    std::int32_t tag = 0;
    std::int32_t maxLength = 0;   // below 1 means the default limit
};
