#pragma once

#include "platform/ui/Application.h"

#include <QtTest>

// QtTest's main for tests that need the platform's application object.
#define LQ_PLATFORM_TEST_MAIN(TestClass)                                                                   \
    int main(int argc, char **argv)                                                                        \
    {                                                                                                      \
        platform::Application app(argc, argv);                                                             \
        TestClass test;                                                                                    \
        return QTest::qExec(&test, argc, argv);                                                            \
    }
