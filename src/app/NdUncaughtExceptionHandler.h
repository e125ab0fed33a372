#pragma once

#include "platform/ui/Application.h"

#include <QString>

// Writes "Exception.txt" in the documents folder when an exception escapes.
class NdUncaughtExceptionHandler
{
public:
    static void setDefaultHandler();
    static platform::UncaughtExceptionHandler getHandler();
};

QString documentsDirectory();
void handleUncaughtException(const platform::Exception &exception);
