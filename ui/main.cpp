#include "Application.h"
#include "CommandLine.h"
#include "ProgramIcon.h"
#include "StandIns.h"
#include "Unit1.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {

// Started from a launcher there is no terminal, so the error box shows
// what standard error says.
int Refuse(TApplication& application, const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(ErrorBoxText(text)));
    application.ShowException(std::runtime_error(text.toStdString()));
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char* argv[])
{
    TApplication Application(argc, argv);
    Application.Initialize();
    InstallStandIns();
    const TextLanguage language = CommandLineLanguage();
    // Qt's own texts (the parser's help and errors) in the same language.
    QTranslator qtTexts;
    if (language == TextLanguage::Hungarian &&
        qtTexts.load(QStringLiteral("qtbase_hu"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        Application.installTranslator(&qtTexts);
    }
    Application.setWindowIcon(ProgramIcon());

    const CommandLine line = ReadCommandLine(Application.arguments(), language);
    switch (line.action) {
    case CommandLine::Action::Print: std::fputs(qPrintable(line.text), stdout); return EXIT_SUCCESS;
    case CommandLine::Action::Fail: return Refuse(Application, line.text);
    case CommandLine::Action::Run: break;
    }
    if (!line.folder.isEmpty() && !QDir::setCurrent(line.folder)) {
        return Refuse(Application, FolderBarredText(line.folder, language));
    }

    Application.CreateForm(Form1);
    return Application.Run();
}
