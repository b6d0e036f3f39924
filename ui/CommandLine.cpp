// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLocale>

#include <algorithm>
#include <system_error>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

struct Texts {
    const char* description;
    const char* help;
    const char* name;
    const char* syntax;
    const char* argument;
    const char* tooMany;
    const char* missing;
    const char* barred;
};

// Errors are sentences, full stop and all, as Qt's own parser errors are;
// a path is quoted as each language quotes.
const Texts English{
    "Splits the first 31 lines of 10_D.txt into two lists and saves them as 10d_1.txt "
    "and 10d_2.txt.",
    "Displays help on command-line options.",
    "FOLDER | FILE",
    "[FOLDER | FILE]",
    "The folder to work in, or a file in that folder (such as 10_D.txt). Default: the folder "
    "the program is started in.",
    "Only one folder or file can be given (%1 were given).",
    "No such folder or file: “%1”.",
    "The folder can't be opened (permission denied): “%1”.",
};

const Texts Hungarian{
    "A 10_D.txt első 31 sorát két listára bontja, és a 10d_1.txt, illetve a 10d_2.txt fájlba "
    "menti.",
    "Megjeleníti a parancssori kapcsolók súgóját.",
    "MAPPA | FÁJL",
    "[MAPPA | FÁJL]",
    "A mappa, amelyben a program dolgozik, vagy egy benne lévő fájl (például a 10_D.txt). Ha "
    "nincs megadva: az a mappa, ahonnan a programot elindították.",
    "Csak egy mappa vagy fájl adható meg (a parancssorban %1 szerepel).",
    "Nincs ilyen mappa vagy fájl: „%1”.",
    "A mappa nem nyitható meg (nincs jogosultság): „%1”.",
};

const Texts& TextsIn(TextLanguage language)
{
    return language == TextLanguage::Hungarian ? Hungarian : English;
}

// Windows lets everyone pass through folders (the traverse-checking
// privilege); only POSIX permissions bar the way.
bool CanEnter(const fs::path& folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return true;
#else
    return ::access(folder.c_str(), X_OK) == 0;
#endif
}

bool Exists(const fs::path& path)
{
    std::error_code unknown;
    return fs::exists(path, unknown);
}

// The absolute path without "." and ".." parts or a final separator, as
// the system would read it from here.
fs::path CleanAbsolute(const fs::path& path)
{
    std::error_code unknown;
    fs::path clean = fs::absolute(path, unknown).lexically_normal();
    return clean.has_relative_path() && !clean.has_filename() ? clean.parent_path() : clean;
}

// A folder that can't be entered hides everything below it, so a path that
// looks missing may only be out of reach: the nearest folder above that
// exists tells which.
fs::path BarredFolderAbove(const fs::path& missing)
{
    fs::path up = CleanAbsolute(missing).parent_path();
    while (!Exists(up)) {
        // The top is its own parent.
        if (up == up.parent_path()) {
            return {};
        }
        up = up.parent_path();
    }
    std::error_code unknown;
    return fs::is_directory(up, unknown) && !CanEnter(up) ? up : fs::path();
}

CommandLine Fail(const QString& text)
{
    return {CommandLine::Action::Fail, {}, text};
}

CommandLine FolderOf(const fs::path& argument, TextLanguage language)
{
    if (argument.empty() || !Exists(argument)) {
        const fs::path barred = argument.empty() ? fs::path() : BarredFolderAbove(argument);
        if (!barred.empty()) {
            return Fail(FolderBarredText(barred, language));
        }
        return Fail(QString::fromUtf8(TextsIn(language).missing).arg(DisplayPath(argument)));
    }
    std::error_code unknown;
    const fs::path absolute = CleanAbsolute(argument);
    const fs::path folder = fs::is_directory(argument, unknown) ? absolute : absolute.parent_path();
    if (!CanEnter(folder)) {
        return Fail(FolderBarredText(folder, language));
    }
    return {CommandLine::Action::Run, folder, {}};
}

}  // namespace

TextLanguage CommandLineLanguage()
{
    // The same order of preference as Qt's translators follow.
    for (const QString& name : QLocale().uiLanguages()) {
        if (name.startsWith(u"hu")) {
            return TextLanguage::Hungarian;
        }
        if (name.startsWith(u"en")) {
            return TextLanguage::English;
        }
    }
    return TextLanguage::English;
}

std::vector<fs::path> NativeArguments(const QStringList& arguments, int argc, char** argv)
{
    std::vector<fs::path> native;
#ifndef Q_OS_WIN
    if (argc == arguments.size()) {
        native.assign(argv, argv + argc);
        return native;
    }
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
#endif
    for (const QString& argument : arguments) {
        native.push_back(NativePath(argument));
    }
    return native;
}

fs::path NativePath(const QString& path)
{
#ifdef Q_OS_WIN
    return fs::path(path.toStdWString());
#else
    return fs::path(path.toStdString());
#endif
}

QString DisplayPath(const fs::path& path)
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(QString::fromStdWString(path.native()));
#else
    return QString::fromStdString(path.native());
#endif
}

bool EnterFolder(const fs::path& folder)
{
    std::error_code refused;
    fs::current_path(folder, refused);
    return !refused;
}

QString FolderBarredText(const fs::path& folder, TextLanguage language)
{
    return QString::fromUtf8(TextsIn(language).barred).arg(DisplayPath(folder));
}

CommandLine ReadCommandLine(const std::vector<fs::path>& native, TextLanguage language)
{
    QStringList arguments;
    for (const fs::path& argument : native) {
        arguments.push_back(DisplayPath(argument));
    }
    const Texts& texts = TextsIn(language);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(texts.description));
    // Not addHelpOption(): its --help-all lists Qt's own options, which only
    // process() can do, and process() ends the program itself. Debian's
    // Hungarian Qt texts lack this option's line, so it is ours.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QString::fromUtf8(texts.help));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QString::fromUtf8(texts.name), QString::fromUtf8(texts.argument),
                                 QString::fromUtf8(texts.syntax));

    if (!parser.parse(arguments)) {
        return Fail(parser.errorText());
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        if (!text.endsWith(u'\n')) {
            text += u'\n';
        }
        return {CommandLine::Action::Print, {}, text};
    }
    if (parser.isSet(version)) {
        return {CommandLine::Action::Print,
                {},
                QCoreApplication::applicationName() + u' ' + QStringLiteral(FAJL_VERSION) + u'\n'};
    }
    const QStringList paths = parser.positionalArguments();
    if (paths.size() > 1) {
        return Fail(QString::fromUtf8(texts.tooMany).arg(paths.size()));
    }
    if (paths.isEmpty()) {
        return {};
    }
    // The parser reads the names as shown; the folder is opened by the name
    // the system gave, the last argument shown as the one path (after "--"
    // an option's look-alike is a path too).
    const auto given = std::find(arguments.crbegin(), arguments.crend(), paths.front());
    return FolderOf(native[arguments.crend() - given - 1], language);
}
