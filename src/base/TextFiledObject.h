#pragma once

#include "platform/ui/TextField.h"

#include <QPointer>

#include <cstdint>

// A text field registered on a plain screen for input checks.
struct TextFiledObject {
    QPointer<platform::TextField> textFiled;
    std::int32_t tag = 0;
    std::int32_t maxLength = 0;   // below 1 means the default limit
};
