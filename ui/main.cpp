// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Application.h"
#include "CommandLine.h"
#include "ProgramIcon.h"
#include "StandIns.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace {

// Qt's own texts (the parser's help and errors) in the program's language.
void InstallQtTexts(QCoreApplication& application, QTranslator& texts, TextLanguage language)
{
    if (language == TextLanguage::Hungarian &&
        texts.load(QStringLiteral("qtbase_hu"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        application.installTranslator(&texts);
    }
}

void PrintError(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(ErrorBoxText(text)));
}

// Started from a launcher there is no terminal, so the error box shows
// what standard error says.
int Refuse(TApplication& application, const QString& text)
{
    PrintError(text);
    application.ShowException(std::runtime_error(text.toStdString()));
    return EXIT_FAILURE;
}

// The help, the version and a wrong command line need no window, so the
// command line is read before the window system is asked for: over ssh or
// in a script there may be none. Returns the exit status when the program
// ends here. Qt's own window-system options (-platform, -style, …) are
// unknown to this reading; where a display exists the application object
// takes them off and the command line is read again.
std::optional<int> AnswerWithoutWindows(int& argc, char** argv)
{
    QCoreApplication reader(argc, argv);
    const TextLanguage language = CommandLineLanguage();
    QTranslator qtTexts;
    InstallQtTexts(reader, qtTexts, language);
    const CommandLine line =
        ReadCommandLine(NativeArguments(reader.arguments(), argc, argv), language);
    if (line.action == CommandLine::Action::Print) {
        std::fputs(qPrintable(line.text), stdout);
        return EXIT_SUCCESS;
    }
    if (line.action == CommandLine::Action::Fail && !WindowSystemThere(argc, argv)) {
        PrintError(line.text);
        return EXIT_FAILURE;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> status = AnswerWithoutWindows(argc, argv)) {
        return *status;
    }

    TApplication Application(argc, argv);
    Application.Initialize();
    InstallStandIns();
    const TextLanguage language = CommandLineLanguage();
    QTranslator qtTexts;
    InstallQtTexts(Application, qtTexts, language);
    Application.setWindowIcon(ProgramIcon());

    const CommandLine line =
        ReadCommandLine(NativeArguments(Application.arguments(), argc, argv), language);
    switch (line.action) {
    case CommandLine::Action::Print: std::fputs(qPrintable(line.text), stdout); return EXIT_SUCCESS;
    case CommandLine::Action::Fail: return Refuse(Application, line.text);
    case CommandLine::Action::Run: break;
    }
    if (!line.folder.empty() && !EnterFolder(line.folder)) {
        return Refuse(Application, FolderBarredText(line.folder, language));
    }

    Application.CreateForm(Form1);
    return Application.Run();
}
