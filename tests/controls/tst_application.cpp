// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The application object's rules: the title, the error box and the plain
// message dialog.
#include "Application.h"
#include "Dialogs.h"
#include "Handler.h"
#include "ModalProbe.h"
#include "TestMain.h"

#include <QTest>

#include <new>
#include <stdexcept>

// Two text functions are run over tables of rows, and the dialog tests look at what a ModalProbe
// recorded. Each of those tests builds its probe first, then calls InvokeHandler or ShowMessage,
// and reads Seen() once the call has returned. Expected dialog titles come from
// ApplicationTitle(), which titleOfThisProgram ties to a fixed name, so a fault in the title shows
// there and not in the dialog tests.
class TestApplication : public QObject {
    Q_OBJECT
private slots:
    // The rows fix an order of steps: drop the folder, cut at the first full stop, then lower-case
    // all but the first character. So "/x/Fajl.Kezeles.exe" becomes "Fajl.Kezeles.exe" and then
    // "Fajl".
    void titleFromExecutableName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/fajlkezeles"
                               << "fajlkezeles";
        QTest::newRow("upper case") << "/opt/FAJLKEZELES"
                                    << "Fajlkezeles";
        // Backslashes must separate folders on every platform the test runs on, not just on
        // Windows.
        QTest::newRow("windows path and extension") << "C:\\Prog\\Project1.exe"
                                                    << "Project1";
        QTest::newRow("cut at the first full stop") << "/x/Fajl.Kezeles.exe"
                                                    << "Fajl";
        // The first character is left as it is, not raised: "mIXED" gives "mixed", not "Mixed".
        QTest::newRow("first character kept") << "/x/mIXED.exe"
                                              << "mixed";
        // Lower-casing has to go beyond ASCII, or the Í in the middle would stay a capital.
        QTest::newRow("accented") << "/x/ÁRVÍZ.exe"
                                  << "Árvíz";
        // Cutting at the full stop before dropping the folder would leave "/x" here and give the
        // title "x".
        QTest::newRow("full stop in the folder only") << "/x.y/prog"
                                                      << "prog";
        // The cut falls at position 0, so an empty title is a valid result.
        QTest::newRow("starts with a full stop") << "/x/.hidden"
                                                 << "";
        QTest::newRow("one character") << "/x/Q"
                                       << "Q";
    }
    void titleFromExecutableName()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromExecutableName(path), title);
    }

    // The last character alone decides: a full stop is added when its code is above that of the
    // full stop itself, 0x2E. The slash, 0x2F, is the nearest code above and gets one; the hyphen,
    // 0x2D, is the nearest below and does not.
    void errorBoxText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "File not found"
                                << "File not found.";
        QTest::newRow("digit") << "I/O error 112"
                               << "I/O error 112.";
        // There is no last character to look at, and the text must stay empty.
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("slash, 0x2F") << "a/"
                                     << "a/.";
        QTest::newRow("hyphen, 0x2D") << "a-"
                                      << "a-";
        QTest::newRow("comma, 0x2C") << "a,"
                                     << "a,";
        QTest::newRow("blank") << "a "
                               << "a ";
        // The rule goes by code, not by meaning: a question mark is 0x3F, so it gets a full stop
        // too.
        QTest::newRow("question mark") << "Why?"
                                       << "Why?.";
        QTest::newRow("accented letter") << "Hibás fájlnév: é"
                                         << "Hibás fájlnév: é.";
    }
    void errorBoxText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(text), shown);
    }

    void titleOfThisProgram() { QCOMPARE(ApplicationTitle(), QStringLiteral("tst_application")); }

    void handlerExceptionShowsErrorBoxAndReturns()
    {
        ModalProbe probe;
        InvokeHandler([] { throw std::runtime_error("File not found"); });
        // The size is checked before front() is called, because QCOMPARE leaves the function on
        // failure and front() needs a non-empty list.
        QCOMPARE(probe.Seen().size(), 1);
        const auto& box = probe.Seen().front();
        QCOMPARE(box.text, QStringLiteral("File not found."));
        QCOMPARE(box.title, ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(box.applicationModal);
    }

    void handlerOutOfMemoryShowsErrorEight()
    {
        ModalProbe probe;
        InvokeHandler([] { throw std::bad_alloc(); });
        QCOMPARE(probe.Seen().size(), 1);
        // Running out of memory is shown by number and not by the text of what(); the closing full
        // stop follows from the digit 8 at the end.
        QCOMPARE(probe.Seen().front().text, QStringLiteral("I/O error 8."));
    }

    void handlerWithoutExceptionShowsNothing()
    {
        ModalProbe probe;
        // The counter proves that the callable ran exactly once; without it, an InvokeHandler that
        // did nothing would pass too.
        int calls = 0;
        InvokeHandler([&] { ++calls; });
        QCOMPARE(calls, 1);
        QVERIFY(probe.Seen().isEmpty());
    }

    void showMessageClosesWith_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Space on the button") << int(Qt::Key_Space);
    }
    void showMessageClosesWith()
    {
        QFETCH(int, key);
        // The key has to be handed over before ShowMessage is called, since the next line runs
        // only after that call has returned.
        ModalProbe probe(static_cast<Qt::Key>(key));
        ShowMessage(QStringLiteral("A mentés sikeres!"));
        QCOMPARE(probe.Seen().size(), 1);
        const auto& box = probe.Seen().front();
        QCOMPARE(box.text, QStringLiteral("A mentés sikeres!"));
        QCOMPARE(box.title, ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::NoIcon);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QVERIFY(box.centredOnScreen);
        QVERIFY(box.applicationModal);
    }
};

FAJL_TEST_MAIN(TestApplication)
#include "tst_application.moc"
