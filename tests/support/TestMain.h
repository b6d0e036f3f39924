#pragma once

#include "Application.h"

#include <QTest>

// QtTest's main, run on our own application object so that handler
// exceptions reach its error box as they do in the program.
#define FAJL_TEST_MAIN(TestClass)               \
    int main(int argc, char* argv[])            \
    {                                           \
        qunsetenv("QT_QPA_PLATFORMTHEME");      \
        TApplication app(argc, argv);           \
        app.Initialize();                       \
        app.setQuitOnLastWindowClosed(false);   \
        TestClass test;                         \
        return QTest::qExec(&test, argc, argv); \
    }
