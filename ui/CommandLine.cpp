// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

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
    "the program is started from.",
    "Only one folder or file can be given (%1 were given).",
    "No such folder or file: “%1”.",
    "The folder can't be opened (permission denied): “%1”.",
};

const Texts Hungarian{
    "A 10_D.txt első 31 sorát két listára bontja, a listákat pedig a 10d_1.txt, illetve a "
    "10d_2.txt fájlba menti.",
    "Megjeleníti a parancssori kapcsolók súgóját.",
    "MAPPA | FÁJL",
    "[MAPPA | FÁJL]",
    "A mappa, amelyben a program dolgozik, vagy egy benne lévő fájl (például a 10_D.txt). "
    "Alapértelmezés: az a mappa, ahonnan a programot elindították.",
    "Csak egy mappa vagy fájl adható meg (most %1 van megadva).",
    "Nincs ilyen mappa vagy fájl: „%1”.",
    "A mappa nem nyitható meg (nincs jogosultság): „%1”.",
};

const Texts& TextsIn(TextLanguage language)
{
    return language == TextLanguage::Hungarian ? Hungarian : English;
}

// Windows lets everyone pass through folders (the traverse-checking
// privilege); only POSIX permissions bar the way.
bool CanEnter(const QFileInfo& folder)
{
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return true;
#else
    return folder.isExecutable();
#endif
}

// A folder that can't be entered hides everything below it, so a path that
// looks missing may only be out of reach: the nearest folder above that
// exists tells which.
QString BarredFolderAbove(const QFileInfo& missing)
{
    QFileInfo up(missing.absolutePath());
    while (!up.exists()) {
        // The top (or the empty path) is its own parent.
        const QString next = up.absolutePath();
        if (next == up.absoluteFilePath()) {
            return {};
        }
        up.setFile(next);
    }
    return up.isDir() && !CanEnter(up) ? up.absoluteFilePath() : QString();
}

CommandLine Fail(const QString& text)
{
    return {CommandLine::Action::Fail, {}, text};
}

CommandLine FolderOf(const QString& argument, TextLanguage language)
{
    const QFileInfo path(argument);
    if (!path.exists()) {
        const QString barred = BarredFolderAbove(path);
        if (!barred.isEmpty()) {
            return Fail(FolderBarredText(barred, language));
        }
        return Fail(
            QString::fromUtf8(TextsIn(language).missing).arg(QDir::toNativeSeparators(argument)));
    }
    const QFileInfo folder = path.isDir() ? path : QFileInfo(path.absolutePath());
    const QString absolute = QDir::cleanPath(folder.absoluteFilePath());
    if (!CanEnter(folder)) {
        return Fail(FolderBarredText(absolute, language));
    }
    return {CommandLine::Action::Run, absolute, {}};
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

QString FolderBarredText(const QString& folder, TextLanguage language)
{
    return QString::fromUtf8(TextsIn(language).barred).arg(QDir::toNativeSeparators(folder));
}

CommandLine ReadCommandLine(const QStringList& arguments, TextLanguage language)
{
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
    return FolderOf(paths.front(), language);
}
