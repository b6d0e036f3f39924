// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for. Reading it touches nothing: the caller
// enters the folder, prints the text or shows the error.
struct CommandLine {
    enum class Action { Run, Print, Fail };

    Action action = Action::Run;
    // Run: the folder to work in; empty when the program stays where it
    // was started.
    QString folder;
    // Print: the help or version text; Fail: what is wrong.
    QString text;
};

// The languages of the program's own command-line texts.
enum class TextLanguage { English, Hungarian };

// Hungarian when the user's first language that we have is Hungarian.
TextLanguage CommandLineLanguage();

// The error for a folder that can't be entered.
QString FolderBarredText(const QString& folder, TextLanguage language);

// Reads `fajlkezeles [FOLDER | FILE]`; arguments holds the program's name
// first, as QCoreApplication::arguments() does. A file stands for its
// folder.
CommandLine ReadCommandLine(const QStringList& arguments, TextLanguage language);
