// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <vector>

// What the command line asks for. Reading it touches nothing: the caller
// enters the folder, prints the text or shows the error.
struct CommandLine {
    enum class Action { Run, Print, Fail };

    Action action = Action::Run;
    // Run: the folder to work in, as the system names it; empty when the
    // program stays where it was started.
    std::filesystem::path folder;
    // Print: the help or version text; Fail: what is wrong.
    QString text;
};

// The languages of the program's own command-line texts.
enum class TextLanguage { English, Hungarian };

// Hungarian when the user's first language that we have is Hungarian.
TextLanguage CommandLineLanguage();

// The program's arguments as the system gave them, the program's name
// first. On Linux a name is bytes, and a folder copied from an old disk
// may have bytes that are no UTF-8, which QString would replace: argv's
// own bytes are kept (argv as the application object left it, which then
// matches its arguments()). Windows gives UTF-16, which arguments() holds
// whole.
std::vector<std::filesystem::path> NativeArguments(const QStringList& arguments, int argc,
                                                   char** argv);
// A path from a QString, as the system would name the file.
std::filesystem::path NativePath(const QString& path);
// A path as messages show it: bytes that are no UTF-8 as U+FFFD, the
// platform's separators.
QString DisplayPath(const std::filesystem::path& path);

// Makes folder the working folder; false where the system refuses.
bool EnterFolder(const std::filesystem::path& folder);

// The error for a folder that can't be entered.
QString FolderBarredText(const std::filesystem::path& folder, TextLanguage language);

// Reads `fajlkezeles [FOLDER | FILE]`. A file stands for its folder.
CommandLine ReadCommandLine(const std::vector<std::filesystem::path>& arguments,
                            TextLanguage language);
