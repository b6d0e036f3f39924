// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Application.h"

#include <QTest>

// QtTest's main, run on our own application object so that handler
// exceptions reach its error box as they do in the program. setUp runs
// where the program's main block installs its stand-ins.
template <class TestClass>
int RunQtTest(int argc, char* argv[], void (*setUp)())
{
    // A desktop theme on the developer's machine would change fonts and palette.
    qunsetenv("QT_QPA_PLATFORMTHEME");
    TApplication app(argc, argv);
    app.Initialize();
    setUp();
    app.setQuitOnLastWindowClosed(false);
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

// The main of a test of our widgets on their own.
#define FAJL_TEST_MAIN(TestClass)                       \
    int main(int argc, char* argv[])                    \
    {                                                   \
        return RunQtTest<TestClass>(argc, argv, [] {}); \
    }
