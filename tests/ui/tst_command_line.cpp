// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The command line: every argument case against real folders and files in
// a scratch folder, in both languages.
#include "CommandLine.h"
#include "TestMain.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTranslator>

#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using Action = CommandLine::Action;

// What a row expects: the folder as a path below the scratch folder, and
// the text either exactly or as pieces it must hold.
struct Expected {
    // Compared before folder and text, so a row that ends in the wrong outcome is reported as that
    // and not as a difference in wording.
    Action action;
    // Left empty when the line should name no folder: Path keeps an empty name empty instead of
    // turning it into the scratch folder.
    QString folder;
    QString text;
    // When this holds anything, text is not compared at all. A row that leaves both empty
    // therefore demands an empty text, as the Run rows do.
    QStringList textHolds;
};

}  // namespace

// Lets a test table carry Expected as a column. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Expected)

class TestCommandLine : public QObject {
    Q_OBJECT
private:
    // Made once and shared by all rows. It goes last in cleanupTestCase, after the working folder
    // has moved out of it.
    std::unique_ptr<QTemporaryDir> root_;
    QString oldDir_;
    // Stays false where taking the execute right off a folder doesn't stop this process from
    // entering it, as with root. Rows that need a barred folder are then skipped.
    bool permissionsBind_ = false;
    // A member and not a local, because installTranslator keeps the pointer it is given and takes
    // no ownership.
    QTranslator qtHungarian_;
    bool haveQtHungarian_ = false;

    // "lists" becomes the full path of lists in the scratch folder. An empty name is passed
    // through, since filePath would make it the scratch folder itself.
    QString Path(const QString& below) const
    {
        return below.isEmpty() ? QString() : root_->filePath(below);
    }

private slots:
    // QtTest calls this once, before it asks for any rows, so readsArguments_data can already
    // build its paths from root_.
    void initTestCase()
    {
        root_ = std::make_unique<QTemporaryDir>();
        QVERIFY(root_->isValid());
        QDir dir(root_->path());
        // mkpath makes the parents too: "lists/sub" also gives lists, and "barred/inner" gives
        // barred.
        for (const char* folder : {"lists/sub", "Új mappa", "barred/inner"}) {
            QVERIFY(dir.mkpath(QString::fromUtf8(folder)));
        }
        // The files come before the permission change below: once barred has lost its execute
        // right, nothing could be created in it.
        for (const char* file :
             {"lists/10_D.txt", "lists/other.txt", "Új mappa/10_D.txt", "barred/10_D.txt"}) {
            QFile f(dir.filePath(QString::fromUtf8(file)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Readable but not enterable, as chmod 600 leaves a folder.
        QVERIFY(
            QFile::setPermissions(dir.filePath("barred"), QFile::ReadOwner | QFile::WriteOwner));
        // Asks what this process may really do instead of trusting the mode just set.
        permissionsBind_ = !QFileInfo(dir.filePath("barred")).isExecutable();

        oldDir_ = QDir::currentPath();
        // Relative arguments such as "lists/other.txt" are looked up from here. The old folder is
        // noted first so that the clean-up can return to it.
        QVERIFY(QDir::setCurrent(root_->path()));
        // A failed load is no test failure: it is remembered, and the Hungarian rows are skipped.
        haveQtHungarian_ = qtHungarian_.load(QStringLiteral("qtbase_hu"),
                                             QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    void cleanupTestCase()
    {
        // The order matters: leave the scratch folder, give barred its execute right back so that
        // what is in it can be deleted, then let root_ remove the tree.
        QDir::setCurrent(oldDir_);
        QFile::setPermissions(root_->filePath("barred"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        root_.reset();
    }

    void readsArguments_data()
    {
        // Rows give the arguments without the program's name, which readsArguments puts in front.
        QTest::addColumn<TextLanguage>("language");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("needsBarring");
        QTest::addColumn<Expected>("expected");
        const auto en = TextLanguage::English;
        const auto hu = TextLanguage::Hungarian;
        const QString lists = root_->filePath("lists");
        // Messages show native separators, while the folder passed as an argument above keeps Qt's
        // slashes.
        const QString barred = QDir::toNativeSeparators(root_->filePath("barred"));
        // One text serves the folder itself, a file in it and a path further below: the message
        // names the folder that bars the way, not the argument.
        const QString barredEn =
            "The folder can't be opened (permission denied): “" + barred + "”.";
        const QString barredHu = "A mappa nem nyitható meg (nincs jogosultság): „" + barred + "”.";

        QTest::newRow("no argument: where started")
            << en << QStringList{} << false << Expected{Action::Run, {}, {}, {}};
        QTest::newRow("folder") << en << QStringList{lists} << false
                                << Expected{Action::Run, "lists", {}, {}};
        QTest::newRow("folder with a final slash")
            << en << QStringList{lists + '/'} << false << Expected{Action::Run, "lists", {}, {}};
        // The result is compared as a string with the full path of lists, so a relative name must
        // come out absolute and with its ".." resolved.
        QTest::newRow("relative folder")
            << en << QStringList{"lists/sub/.."} << false << Expected{Action::Run, "lists", {}, {}};
        QTest::newRow("file: its folder") << en << QStringList{lists + "/10_D.txt"} << false
                                          << Expected{Action::Run, "lists", {}, {}};
        QTest::newRow("file of another name") << en << QStringList{"lists/other.txt"} << false
                                              << Expected{Action::Run, "lists", {}, {}};
        QTest::newRow("accented folder name") << en << QStringList{"Új mappa/10_D.txt"} << false
                                              << Expected{Action::Run, "Új mappa", {}, {}};
        QTest::newRow("name after --")
            << en << QStringList{"--", "lists"} << false << Expected{Action::Run, "lists", {}, {}};

        QTest::newRow("missing folder")
            << en << QStringList{"nowhere"} << false
            << Expected{Action::Fail, {}, "No such folder or file: “nowhere”.", {}};
        QTest::newRow("missing file in a folder")
            << en << QStringList{"lists/missing.txt"} << false
            << Expected{Action::Fail,
                        {},
                        "No such folder or file: “" +
                            QDir::toNativeSeparators("lists/missing.txt") + "”.",
                        {}};
        QTest::newRow("empty argument")
            << en << QStringList{""} << false
            << Expected{Action::Fail, {}, "No such folder or file: “”.", {}};
        QTest::newRow("folder that can't be entered")
            << en << QStringList{"barred"} << true << Expected{Action::Fail, {}, barredEn, {}};
        QTest::newRow("file in a folder that can't be entered")
            << en << QStringList{"barred/10_D.txt"} << true
            << Expected{Action::Fail, {}, barredEn, {}};
        QTest::newRow("below a folder that can't be entered")
            << en << QStringList{"barred/inner/10_D.txt"} << true
            << Expected{Action::Fail, {}, barredEn, {}};
        QTest::newRow("two arguments")
            << en << QStringList{"lists", "lists"} << false
            << Expected{
                   Action::Fail, {}, "Only one folder or file can be given (2 were given).", {}};
        // A good folder after the bad option doesn't rescue the line, and the message gives the
        // option without its dashes.
        QTest::newRow("unknown option")
            << en << QStringList{"--bogus", "lists"} << false
            << Expected{Action::Fail, {}, "Unknown option 'bogus'.", {}};

        QTest::newRow("--help") << en << QStringList{"--help"} << false
                                << Expected{
                                       Action::Print, {}, {}, {"[FOLDER | FILE]", "--version"}};
        // Asking for help wins over a folder that doesn't exist: the row expects Print, not Fail.
        QTest::newRow("-h before a missing folder")
            << en << QStringList{"-h", "nowhere"} << false
            << Expected{Action::Print, {}, {}, {"[FOLDER | FILE]", "--help"}};
        // FAJL_VERSION is a string literal joined to its neighbours, so the version must follow a
        // space and end its line.
        QTest::newRow("--version") << en << QStringList{"--version"} << false
                                   << Expected{Action::Print, {}, {}, {" " FAJL_VERSION "\n"}};

        QTest::newRow("hu: file") << hu << QStringList{"Új mappa/10_D.txt"} << false
                                  << Expected{Action::Run, "Új mappa", {}, {}};
        QTest::newRow("hu: missing folder")
            << hu << QStringList{"nowhere"} << false
            << Expected{Action::Fail, {}, "Nincs ilyen mappa vagy fájl: „nowhere”.", {}};
        // None of the three names exists, yet the count is what gets reported: it is checked
        // before the names are looked up.
        QTest::newRow("hu: two arguments")
            << hu << QStringList{"a", "b", "c"} << false
            << Expected{Action::Fail,
                        {},
                        "Csak egy mappa vagy fájl adható meg (a parancssorban 3 szerepel).",
                        {}};
        QTest::newRow("hu: folder that can't be entered")
            << hu << QStringList{"barred/10_D.txt"} << true
            << Expected{Action::Fail, {}, barredHu, {}};
        QTest::newRow("hu: unknown option")
            << hu << QStringList{"--bogus"} << false
            << Expected{Action::Fail, {}, "Ismeretlen kapcsoló: „bogus”.", {}};
        QTest::newRow("hu: --help")
            << hu << QStringList{"--help"} << false
            << Expected{Action::Print, {}, {}, {"Használat:", "[MAPPA | FÁJL]", "--version"}};
    }
    void readsArguments()
    {
        QFETCH(TextLanguage, language);
        QFETCH(QStringList, arguments);
        QFETCH(bool, needsBarring);
        QFETCH(Expected, expected);
        // Skipped before anything is installed or read, so a skipped row leaves nothing behind.
        if (needsBarring && !permissionsBind_) {
            QSKIP("this process enters every folder (root rights); "
                  "ui.tst_command_line.as_nobody runs these cases");
        }
        const bool hungarianQt = language == TextLanguage::Hungarian;
        if (hungarianQt && !haveQtHungarian_) {
            QSKIP("Qt's Hungarian texts (qt6-translations-l10n) are not installed");
        }
        if (hungarianQt) {
            QCoreApplication::installTranslator(&qtHungarian_);
        }

        // The reader gets the list as main would, program name first. That name is not counted:
        // two arguments are reported as 2.
        arguments.prepend(QStringLiteral("fajlkezeles"));
        std::vector<std::filesystem::path> native;
        for (const QString& argument : arguments) {
            native.push_back(NativePath(argument));
        }
        const CommandLine line = ReadCommandLine(native, language);
        // Taken out before the first comparison, because a failing QCOMPARE returns at once and
        // would leave Hungarian texts on for the next row. In English rows nothing was installed,
        // and the call does nothing.
        QCoreApplication::removeTranslator(&qtHungarian_);

        QCOMPARE(line.action, expected.action);
        // Both sides use forward slashes here, as QTemporaryDir::filePath does, so one expectation
        // serves all platforms.
        QCOMPARE(QDir::fromNativeSeparators(DisplayPath(line.folder)), Path(expected.folder));
        if (expected.textHolds.isEmpty()) {
            QCOMPARE(line.text, expected.text);
        }
        for (const QString& piece : expected.textHolds) {
            QVERIFY2(line.text.contains(piece), qPrintable(line.text));
        }
    }

#ifndef Q_OS_WIN
    // Folders copied from old disks, zip files and Windows shares keep names
    // in Latin-2 or other bytes that are no UTF-8: the folder entered is the
    // one named, byte for byte, and messages show the bytes as U+FFFD.
    void keepsTheBytesOfNamesThatAreNoUtf8_data()
    {
        // The columns are the folder to make, the argument to pass, the folder expected back and
        // the message. An empty message marks a row that must succeed.
        QTest::addColumn<QByteArray>("made");
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("folder");
        QTest::addColumn<QString>("error");

        // In Latin-2 each accented letter is a single byte above 0x7F, and here none of them is
        // followed by the continuation bytes UTF-8 would need.
        const QByteArray latin2("k\xe9sz \xf5r\xfcl\xf5");
        // 0xC3 opens a two-byte sequence, but "(" can't continue it, and 0xFF and 0xFE never occur
        // in UTF-8. Readable text stands on both sides of the damage.
        const QByteArray broken("ab\xc3(\xff\xfe cd");
        QTest::newRow("Latin-2 folder") << latin2 << latin2 << latin2 << QString();
        QTest::newRow("its 10_D.txt") << latin2 << latin2 + "/10_D.txt" << latin2 << QString();
        QTest::newRow("UTF-8 broken in the middle") << broken << broken << broken << QString();
        QTest::newRow("after --, dash first")
            << QByteArray("-\xe9") << QByteArray("-\xe9") << QByteArray("-\xe9") << QString();
        // Just the name without the "x" is made, so this one is missing. Its four stray bytes, E9,
        // F5, FC and F5, give four U+FFFD in the message.
        QTest::newRow("missing, shown with U+FFFD")
            << latin2 << latin2 + "x" << QByteArray()
            << QString::fromUtf8("No such folder or file: “k\uFFFDsz \uFFFDr\uFFFDl\uFFFDx”.");
    }
    void keepsTheBytesOfNamesThatAreNoUtf8()
    {
        QFETCH(QByteArray, made);
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, folder);
        QFETCH(QString, error);
        // From here on names are joined as std::filesystem paths: a QString would already have
        // lost the bytes.
        const std::filesystem::path root = NativePath(root_->path());
        const std::filesystem::path madePath = root / made.toStdString();
        std::filesystem::create_directory(madePath);
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the command line is read.
        std::ofstream(madePath / "10_D.txt").put('1');

        // The "--" is there for every row, so that the name beginning with a dash is taken as a
        // folder and not as an option.
        const CommandLine line =
            ReadCommandLine({"fajlkezeles", "--", argument.toStdString()}, TextLanguage::English);

        if (error.isEmpty()) {
            QCOMPARE(line.action, Action::Run);
            // Compared as native bytes, with no decoding on either side that could make two
            // different names look alike.
            QCOMPARE(QByteArray::fromStdString(line.folder.native()),
                     QByteArray::fromStdString((root / folder.toStdString()).native()));
            // Goes into the folder for real: finding 10_D.txt by its bare name proves that the
            // path works and doesn't merely look right.
            QVERIFY(EnterFolder(line.folder));
            QVERIFY(std::filesystem::exists("10_D.txt"));
            // Back to the scratch folder, since the one just entered is removed below and the next
            // row starts from here.
            QVERIFY(QDir::setCurrent(root_->path()));
        } else {
            QCOMPARE(line.action, Action::Fail);
            QCOMPARE(line.text, error);
        }
        // QTemporaryDir can't name these to remove them.
        std::filesystem::remove_all(madePath);
    }
#endif
};

FAJL_TEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
