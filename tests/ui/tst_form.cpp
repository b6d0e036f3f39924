// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window: its layout as created, its handlers against real files
// in a scratch working folder, and its keyboard.
#include "ModalProbe.h"
#include "WindowTest.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>
#include <QStringList>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString Saved = QStringLiteral("A mentés sikeres!");

// How much a font darkens a white strip when it draws the sample text.
qint64 Ink(const QFont& font)
{
    // One byte a pixel, 0 for black and 255 for white, so darkness can be summed straight from the
    // bytes.
    QImage strip(240, 32, QImage::Format_Grayscale8);
    strip.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&strip);
        painter.setFont(font);
        painter.drawText(2, 24, QStringLiteral("2.Lista betűmérete:"));
    }
    qint64 ink = 0;
    for (int y = 0; y < strip.height(); ++y) {
        // Rows are fetched one by one, because an image may pad its rows and need not be one
        // unbroken run of pixels.
        const uchar* line = strip.constScanLine(y);
        for (int x = 0; x < strip.width(); ++x) {
            // A white pixel adds 0, a black one 255 and a smoothed edge something between, so
            // thicker strokes give a larger sum.
            ink += 255 - line[x];
        }
    }
    return ink;
}

// A fixed file: the window's layout (ui/Unit1.ui), or the end-to-end
// tests' source and the list files a save of it writes (tests/e2e/data).
QByteArray Fixed(const QString& path)
{
    // A Qt resource path, compiled into the test: it stays readable whatever the working folder
    // is. A wrong name yields "<missing>", as for any other file.
    return ReadFile(QStringLiteral(":/fixed/") + path);
}

QByteArray FixedData(const QString& name)
{
    return Fixed(QStringLiteral("tests/e2e/data/") + name);
}

// The name is relative, so the window must have been started: that is what makes the scratch
// folder current.
void PutSource()
{
    WriteFile("10_D.txt", FixedData("10_D.txt"));
}

qsizetype LineCount(const QByteArray& file)
{
    // Counts line ends, so a last line without one would not be counted.
    return file.count('\n');
}

// The first lines of a file, as they stand.
QByteArray FirstLines(const QByteArray& file, int count)
{
    qsizetype end = 0;
    for (int i = 0; i < count; ++i) {
        // Moves end just past the next LF. In "a\nb\nc\n" with count 2 it goes 0, 2, 4, and
        // left(4) is "a\nb\n". The file must have at least count lines, since a search that finds
        // nothing returns -1 and sets end back to 0.
        end = file.indexOf('\n', end) + 1;
    }
    return file.left(end);
}

// Where ui/Unit1.ui puts each widget, by object name, and where it puts
// the window.
struct Layout {
    // Positions are relative to the parent widget, as QWidget::geometry gives them, so controls in
    // the frame can be compared directly.
    QHash<QString, QRect> rects;
    QPoint windowPos;
};

// Reads the XML in one pass. Start tags note which widget and property are open, number tags fill
// in values, and the property's end tag stores them under the innermost open widget.
Layout ReadLayout()
{
    Layout layout;
    const QByteArray ui = Fixed(QStringLiteral("ui/Unit1.ui"));
    QXmlStreamReader xml(ui);
    // A stack of the widgets now open, outermost first. The last is the owner of the property
    // being read, and a size of 1 means the window itself.
    QStringList widgets;
    QString property;
    QHash<QString, int> numbers;
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::Invalid) {
        const QString tag = xml.name().toString();
        if (xml.isStartElement()) {
            if (tag == u"widget") {
                widgets.push_back(xml.attributes().value(QStringLiteral("name")).toString());
            } else if (tag == u"property") {
                property = xml.attributes().value(QStringLiteral("name")).toString();
            } else if ((property == u"geometry" || property == u"pos") &&
                       QStringList{"x", "y", "width", "height"}.contains(tag)) {
                // readElementText reads on through the number's end tag, so the loop never meets
                // that tag. The test on the property's name keeps out the width and height of
                // other properties, such as a minimum size.
                numbers[tag] = xml.readElementText().toInt();
            }
        } else if (xml.isEndElement() && tag == u"widget") {
            widgets.pop_back();
        } else if (xml.isEndElement() && tag == u"property") {
            if (property == u"geometry") {
                layout.rects[widgets.back()] =
                    QRect(numbers["x"], numbers["y"], numbers["width"], numbers["height"]);
            } else if (property == u"pos" && widgets.size() == 1) {
                // A pos given for a widget inside the window is ignored.
                layout.windowPos = QPoint(numbers["x"], numbers["y"]);
            }
            // Forgotten at the end of each property, so that a value left out of the next one
            // reads as 0 and not as its predecessor's.
            property.clear();
            numbers.clear();
        }
    }
    if (xml.hasError()) {
        // Malformed XML ends the loop early. The warning explains why the rectangles after that
        // point are missing, and the tests then fail on them.
        qWarning("ui/Unit1.ui: %s", qPrintable(xml.errorString()));
    }
    return layout;
}

std::vector<std::string> Lines(const TListBox& box)
{
    // Holds copies of the lines, so that a list taken before a click can be compared with the box
    // after it.
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < box.Items().Count(); ++i) {
        lines.emplace_back(box.Items().Line(i));
    }
    return lines;
}

// The control that holds the keyboard focus for a control of the window:
// a spin edit keeps it in its field.
QWidget* Owner(QWidget* focus, TForm1& form)
{
    const QWidget* frame = ControlOf(form, Role::Frame);
    // Climbs until the parent is the window or the settings frame. From a spin edit's inner field,
    // the field's parent is the spin edit, whose parent is the frame, so the spin edit is
    // returned.
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        if (w->parentWidget() == &form || w->parentWidget() == frame) {
            return w;
        }
    }
    // Reached when nothing has the focus or the focus is in another window. A comparison with a
    // control then fails plainly.
    return nullptr;
}

}  // namespace

// QtTest calls init and cleanup around every row of every test, so each row begins with a new
// window, empty lists and an empty scratch folder. Files a row needs must be put there by the row
// itself.
class TestForm : public QObject {
    Q_OBJECT
private:
    ScratchWindow window_;

    TForm1& Form() { return window_.Form(); }
    QWidget* Control(Role role) { return ControlOf(Form(), role); }
    // Dereferences the cast unchecked, so the role must be List1 or List2.
    TListBox& List(Role role) { return *Get<TListBox>(Form(), role); }
    void Click(Role role) { QTest::mouseClick(Control(role), Qt::LeftButton); }
    // Sends the key to a window and not to a widget, so that it takes the usual way through
    // shortcuts and focus. An open popup gets it first, as it would from the window system.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget* popup = QApplication::activePopupWidget();
        QTest::keyClick(popup ? popup->windowHandle() : Form().windowHandle(), key, modifiers);
    }
    void Focus(QWidget* control)
    {
        control->setFocus(Qt::TabFocusReason);
        // Focus may arrive a few events later, hence the retry. Owner is needed because a spin
        // edit hands the focus to its inner field.
        QTRY_COMPARE(Owner(QApplication::focusWidget(), Form()), control);
    }

private slots:
    void init() { window_.Start(); }
    void cleanup() { window_.Stop(); }

    void startsAsLaidOut()
    {
        TForm1& form = Form();
        QCOMPARE(form.windowTitle(), QStringLiteral("Fájlkezelés"));
        const Layout layout = ReadLayout();
        // The window's own rectangle gives just its size; where it stands comes from the separate
        // pos property.
        QCOMPARE(form.size(), layout.rects.value(form.objectName()).size());
        // Equal limits mean that the user can't resize the window.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QCOMPARE(form.pos(), layout.windowPos);
        const Qt::WindowFlags flags = form.windowFlags();
        // This flag switches off the default title bar buttons, leaving just those asked for by
        // name; the next check sees that none of four was.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(!(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(Owner(QApplication::focusWidget(), form), Control(Role::List1));
        QCOMPARE(List(Role::List1).Items().Count(), std::size_t(0));
        QCOMPARE(List(Role::List2).Items().Count(), std::size_t(0));
        QVERIFY(!Get<TBitBtn>(form, Role::Quit)->icon().isNull());
        QCOMPARE(Get<TSpinEdit>(form, Role::Size1)->Value(), 8);
        QCOMPARE(Get<TSpinEdit>(form, Role::Size2)->Value(), 8);
    }

    // What Windows itself frames: a caption without the system menu,
    // and so without minimise, maximise and close buttons.
    void nativeFrameHasNoButtons()
    {
#ifdef Q_OS_WIN
        // Other platform plugins, such as offscreen, have no Windows frame whose style could be
        // read.
        if (QGuiApplication::platformName() != QLatin1String("windows")) {
            QSKIP("only Windows' own platform makes a native frame");
        }
        TForm1& form = Form();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const auto style =
            static_cast<DWORD>(GetWindowLongPtrW(reinterpret_cast<HWND>(form.winId()), GWL_STYLE));
        // WS_CAPTION is made of two bits, so the whole mask is compared: a non-zero result could
        // come from a plain border alone.
        QCOMPARE(style & WS_CAPTION, DWORD(WS_CAPTION));
        // WS_THICKFRAME is the sizing border, so its absence matches the fixed size.
        QCOMPARE(style & (WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME), DWORD(0));
#else
        QSKIP("a native frame of Windows");
#endif
    }

    // Each control where the layout file puts it, with its caption.
    void controlsWhereDesigned_data()
    {
        using enum Role;
        QTest::addColumn<Role>("role");
        QTest::addColumn<QString>("caption");
        // An empty caption here is a filler: the check compares captions for labels, buttons and
        // group boxes, and a list, colour box or spin edit is none of these.
        QTest::newRow("list 1") << List1 << "";
        QTest::newRow("list 2") << List2 << "";
        QTest::newRow("open") << Open << "Megnyitás";
        QTest::newRow("save 1") << Save1 << "Mentés";
        QTest::newRow("save 2") << Save2 << "Mentés";
        QTest::newRow("quit") << Quit << "Kilépés";
        QTest::newRow("frame") << Frame << "Beállítások";
        QTest::newRow("window colour") << Background << "";
        QTest::newRow("list 1 colour") << Colour1 << "";
        QTest::newRow("list 2 colour") << Colour2 << "";
        QTest::newRow("list 2 size") << Size2 << "";
        QTest::newRow("list 1 size") << Size1 << "";
        QTest::newRow("colour label") << BackgroundLabel << "Háttér szine:";
        QTest::newRow("size label") << Size1Label << "1.Lista betűmérete:";
    }
    void controlsWhereDesigned()
    {
        QFETCH(Role, role);
        QFETCH(QString, caption);
        QWidget* control = Control(role);
        // A label role gives null when no label has that control as its buddy.
        QVERIFY(control);
        const Layout layout = ReadLayout();
        // Checked first because value() returns an empty rectangle for an unknown name, which
        // would look like a misplaced control.
        QVERIFY2(layout.rects.contains(control->objectName()), qPrintable(control->objectName()));
        const QRect geometry = layout.rects.value(control->objectName());
        if (auto* label = qobject_cast<QLabel*>(control)) {
            // Labels keep their corner and fit their caption.
            QCOMPARE(label->pos(), geometry.topLeft());
            QCOMPARE(label->size(), label->sizeHint());
            QCOMPARE(label->text(), caption);
            return;
        }
        QCOMPARE(control->geometry(), geometry);
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            QCOMPARE(button->text(), caption);
        }
        if (auto* group = qobject_cast<QGroupBox*>(control)) {
            QCOMPARE(group->title(), caption);
        }
    }

    // What a user sees of the layout, whatever the layout file says:
    // every control whole inside the window, those of the settings frame
    // inside the frame, and no two side by side overlapping.
    void controlsFitWithoutOverlapping()
    {
        TForm1& form = Form();
        QWidget* frame = Control(Role::Frame);
        QVERIFY(frame);
        // The two are checked apart because geometry is relative to the parent. The cast gives
        // both list entries the same type.
        for (QWidget* parent : {static_cast<QWidget*>(&form), frame}) {
            QList<QWidget*> controls;
            for (QWidget* control : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                // Children without a name are not controls of the layout, and hidden ones can't be
                // seen to overlap.
                if (!control->objectName().isEmpty() && control->isVisibleTo(&form)) {
                    controls.push_back(control);
                }
            }
            // Keeps the loop below from passing on too few controls. The numbers fit two lists,
            // four buttons and the frame, then three colour boxes, two size boxes and five labels.
            QVERIFY(controls.size() >= (parent == frame ? 10 : 7));
            for (int i = 0; i < controls.size(); ++i) {
                const QRect rect = controls[i]->geometry();
                const QString name = controls[i]->objectName();
                // An empty rectangle intersects nothing, so it would slip through the overlap
                // check.
                QVERIFY2(!rect.isEmpty(), qPrintable(name));
                QVERIFY2(parent->rect().contains(rect),
                         qPrintable(name + QStringLiteral(" leaves ") + parent->objectName()));
                // Starting after i takes each pair once and never compares a control with itself.
                for (int j = i + 1; j < controls.size(); ++j) {
                    QVERIFY2(!rect.intersects(controls[j]->geometry()),
                             qPrintable(name + QStringLiteral(" overlaps ") +
                                        controls[j]->objectName()));
                }
            }
        }
    }

    void fontsInPixels_data()
    {
        using enum Role;
        QTest::addColumn<Role>("role");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QStringList>("faces");
        // The Windows face, or the stand-in that make test installs.
        const QStringList sansSerif = {"MS Sans Serif", "Liberation Sans"};
        const QStringList maiandra = {"Maiandra GD", "URW Gothic"};
        QTest::newRow("window") << Window << 11 << false << sansSerif;
        QTest::newRow("button") << Open << 11 << false << sansSerif;
        QTest::newRow("list") << List1 << 11 << true << sansSerif;
        QTest::newRow("frame") << Frame << 13 << true << maiandra;
        QTest::newRow("frame's colour box") << Colour1 << 13 << true << maiandra;
        QTest::newRow("colour label") << Colour1Label << 13 << true << sansSerif;
        QTest::newRow("size label") << Size2Label << 11 << true << maiandra;
    }
    void fontsInPixels()
    {
        QFETCH(Role, role);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(QStringList, faces);
        QWidget* control = Control(role);
        QVERIFY(control);
        // pixelSize is -1 for a font set in points, so this checks the unit as well as the size.
        QCOMPARE(control->font().pixelSize(), pixels);
        QCOMPARE(control->font().bold(), bold);
        // font() tells what was asked for; QFontInfo tells which family the system really found.
        // Matching its beginning allows for a suffix after the family name.
        const QString shown = QFontInfo(control->font()).family();
        QVERIFY2(std::any_of(faces.begin(), faces.end(),
                             [&](const QString& f) { return shown.startsWith(f); }),
                 qPrintable(shown));
        if (faces.front() == "Maiandra GD") {
            // The OpenType copy of URW Gothic, whose tables Qt can read,
            // and not its Type 1 twin, whose bold draws lighter.
            QVERIFY2(!QRawFont::fromFont(control->font()).fontTable("head").isEmpty(),
                     qPrintable(shown + " drawn from a file without OpenType tables"));
        }
        if (bold) {
            // Some font engines take a stand-in's bold for its regular
            // face and draw the very same pixels: bold in name only.
            QFont regular = control->font();
            // Differs from the control's font in weight alone, so any difference in ink comes from
            // the bold.
            regular.setBold(false);
            const qint64 boldInk = Ink(control->font());
            const qint64 regularInk = Ink(regular);
            QVERIFY2(
                boldInk > regularInk,
                qPrintable(QStringLiteral("bold %1, regular %2").arg(boldInk).arg(regularInk)));
        }
    }

    // Each caption ends before the control it names, in the faces this
    // system draws with: a wider stand-in would run into the control.
    void captionsEndBeforeTheirControls_data()
    {
        using enum Role;
        QTest::addColumn<Role>("role");
        QTest::newRow("background colour") << Background;
        QTest::newRow("list 1 colour") << Colour1;
        QTest::newRow("list 2 colour") << Colour2;
        QTest::newRow("list 1 size") << Size1;
        QTest::newRow("list 2 size") << Size2;
    }
    void captionsEndBeforeTheirControls()
    {
        QFETCH(Role, role);
        const QWidget* named = Control(role);
        const QLabel* caption = CaptionOf(Form(), role);
        // Also fails when a setting has lost its label's buddy link, since that is how CaptionOf
        // finds the label.
        QVERIFY(caption && named);
        // The mnemonic marker isn't drawn, and measuring it would make the caption seem wider than
        // it is.
        const QString text = QString(caption->text()).remove(u'&');
        // Both ends are mapped to the window, so positions inside the frame compare rightly. The
        // text's own width counts, not the label's: a caption at 10 with 90 pixels of text ends at
        // 100, and a control starting at 100 passes while one at 99 fails.
        const int end = caption->mapTo(&Form(), QPoint()).x() +
                        QFontMetrics(caption->font()).horizontalAdvance(text);
        QVERIFY2(end <= named->mapTo(&Form(), QPoint()).x(),
                 qPrintable(QStringLiteral("\"%1\" in %2 ends at %3, %4 starts at %5")
                                .arg(text, QFontInfo(caption->font()).family())
                                .arg(end)
                                .arg(named->objectName())
                                .arg(named->mapTo(&Form(), QPoint()).x())));
    }

    void tabOrderWraps()
    {
        TForm1& form = Form();
        QList<QWidget*> order;
        // The list 2 size box comes before that of list 1.
        for (Role role :
             {Role::List1, Role::List2, Role::Open, Role::Save1, Role::Save2, Role::Quit,
              Role::Background, Role::Colour1, Role::Colour2, Role::Size2, Role::Size1}) {
            order.push_back(Control(role));
        }
        QCOMPARE(Owner(QApplication::focusWidget(), form), Control(Role::List1));
        for (int i = 1; i <= order.size(); ++i) {
            Press(Qt::Key_Tab);
            // With eleven stops i runs from 1 to 11, and the last step, 11 % 11 = 0, must be back
            // at list 1.
            QCOMPARE(Owner(QApplication::focusWidget(), form), order[i % order.size()]);
        }
        // Starts from list 1 again: the first Shift+Tab must wrap to the last stop, and the
        // eleventh press ends at list 1.
        for (int i = order.size() - 1; i >= 0; --i) {
            Press(Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(Owner(QApplication::focusWidget(), form), order[i]);
        }
    }

    // What the lists hold shows in what they save: the fixed list files.
    void openFillsBothListsAndAppends()
    {
        PutSource();
        // Made before the click, because its timer has to be running to answer a box that opens
        // while the handler is still at work.
        ModalProbe probe;
        Click(Role::Open);
        QVERIFY(probe.Seen().isEmpty());
        const QByteArray file1 = FixedData("10d_1.txt");
        const QByteArray file2 = FixedData("10d_2.txt");
        QCOMPARE(qsizetype(List(Role::List1).Items().Count()), LineCount(file1));
        QCOMPARE(qsizetype(List(Role::List2).Items().Count()), LineCount(file2));
        // The second open must add to the lists, not refill them, which is why the saved files
        // below hold their lines twice.
        Click(Role::Open);
        QVERIFY(probe.Seen().isEmpty());
        // These two do bring up confirmations, which the probe answers; they are checked in the
        // next test.
        Click(Role::Save1);
        Click(Role::Save2);
        QCOMPARE(ReadFile("10d_1.txt"), file1 + file1);
        QCOMPARE(ReadFile("10d_2.txt"), file2 + file2);
    }

    void saveWritesEachListAndConfirms()
    {
        PutSource();
        ModalProbe probe;
        Click(Role::Open);
        // Taken before the saves, to show afterwards that writing a list didn't change what it
        // shows.
        const auto shown1 = Lines(List(Role::List1));
        const auto shown2 = Lines(List(Role::List2));
        Click(Role::Save1);
        // Read before the second save, so that the file is known to come from the first button.
        QCOMPARE(ReadFile("10d_1.txt"), FixedData("10d_1.txt"));
        Click(Role::Save2);
        QCOMPARE(ReadFile("10d_2.txt"), FixedData("10d_2.txt"));
        QCOMPARE(probe.Seen().size(), 2);
        for (const auto& box : probe.Seen()) {
            QCOMPARE(box.text, Saved);
            QCOMPARE(box.title, ApplicationTitle());
            QCOMPARE(box.icon, QMessageBox::NoIcon);
            // One button and no other. The probe has already taken any mnemonic marker out of its
            // text.
            QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        }
        // The lists keep their lines as shown, prefixes and all.
        QCOMPARE(Lines(List(Role::List1)), shown1);
        QCOMPARE(Lines(List(Role::List2)), shown2);
    }

    void saveBeforeOpenWritesEmptyFiles()
    {
        // Just the second file exists beforehand, so one save has to create its file and the other
        // has to replace old content.
        WriteFile("10d_2.txt", "old content\r\n");
        ModalProbe probe;
        Click(Role::Save1);
        Click(Role::Save2);
        // ReadFile gives "<missing>" for a file that isn't there, so an empty result proves that
        // one was written.
        QCOMPARE(ReadFile("10d_1.txt"), QByteArray());
        QCOMPARE(ReadFile("10d_2.txt"), QByteArray());
        QCOMPARE(probe.Seen().size(), 2);
        QCOMPARE(probe.Seen().back().text, Saved);
    }

    void failuresShowTheErrorBox_data()
    {
        using enum Role;
        // A small command, a verb and a file name with a space between, or empty for nothing to
        // prepare.
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<Role>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing source") << "" << Open << "File not found.";
        QTest::newRow("source is a folder") << "mkdir 10_D.txt" << Open << "File access denied.";
        QTest::newRow("list 1 is a folder") << "mkdir 10d_1.txt" << Save1 << "File access denied.";
#ifndef Q_OS_WIN
        // An empty list writes nothing, so this one saves after an open.
        // The system's own error number, ENOSPC, where Windows would say 112.
        // Windows has no device that is always full.
        QTest::newRow("list 2 on a full disk") << "full 10d_2.txt" << Save2 << "I/O error 28.";
#endif
    }
    void failuresShowTheErrorBox()
    {
        QFETCH(QString, setUp);
        QFETCH(Role, button);
        QFETCH(QString, text);
        // Everything after the first space: "mkdir 10_D.txt" gives "10_D.txt", and an empty
        // command gives an empty name.
        const QString target = setUp.section(u' ', 1);
        if (setUp.startsWith("mkdir")) {
            QVERIFY(QDir().mkdir(target));
        }
        if (setUp.startsWith("full")) {
            // Writing through the link reaches a device that opens normally and then refuses data,
            // so the failure comes from the write and not from the open.
            QVERIFY(QFile::link("/dev/full", target));
        }
        TForm1& form = Form();
        const bool opensFirst = setUp.startsWith("full");
        if (opensFirst) {
            PutSource();
            Click(Role::Open);
        }
        // Noted after the optional open, so that on the full-disk row the lists already hold lines
        // that the failed save must not lose.
        const auto before1 = Lines(List(Role::List1));
        const auto before2 = Lines(List(Role::List2));

        ModalProbe probe;
        Click(button);
        // Exactly one: the error box must not be followed by the message of success.
        QCOMPARE(probe.Seen().size(), 1);
        // Refers into the probe's list, so it is used before the next click, which might add to
        // that list.
        const auto& box = probe.Seen().front();
        QCOMPARE(box.text, text);
        QCOMPARE(box.title, ApplicationTitle());
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(Lines(List(Role::List1)), before1);
        QCOMPARE(Lines(List(Role::List2)), before2);
        // The window goes on: a good open works afterwards.
        QVERIFY(form.isVisible());
        // The name may belong to a file, a folder or nothing. One call removes a file, the other
        // an empty folder, and the one that doesn't fit fails without harm.
        QFile::remove("10_D.txt");
        QDir().rmdir("10_D.txt");
        PutSource();
        Click(Role::Open);
        // Opening appends, so the lines from before count too: none on most rows, a whole first
        // group on the full-disk row.
        QCOMPARE(qsizetype(List(Role::List1).Items().Count()),
                 qsizetype(before1.size()) + LineCount(FixedData("10d_1.txt")));
        // Still the one box from before: the good open brought up no other.
        QCOMPARE(probe.Seen().size(), 1);
    }

    void failedOpenKeepsLinesAppendedBefore()
    {
        PutSource();
        // A low limit brings on the failure in the middle of an open, with just a few lines.
        List(Role::List1).Items().SetMaxLines(3);
        ModalProbe probe;
        Click(Role::Open);
        QCOMPARE(probe.Seen().size(), 1);
        QCOMPARE(probe.Seen().front().text, QStringLiteral("Unable to insert a line."));
        QCOMPARE(probe.Seen().front().icon, QMessageBox::Critical);
        // The fourth line of group 1 failed; all lines before it stayed,
        // the four of group 2 among them.
        Click(Role::Save1);
        Click(Role::Save2);
        QCOMPARE(ReadFile("10d_1.txt"), FirstLines(FixedData("10d_1.txt"), 3));
        QCOMPARE(ReadFile("10d_2.txt"), FirstLines(FixedData("10d_2.txt"), 4));
    }

    void escape_data()
    {
        using enum Role;
        QTest::addColumn<Role>("focus");
        // Kept as an int in the table and turned back into Qt's flags when the key is pressed.
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("list box") << List2 << 0 << true;
        QTest::newRow("button") << Open << 0 << true;
        QTest::newRow("bitmap button") << Quit << 0 << true;
        QTest::newRow("colour box, list closed") << Background << 0 << true;
        QTest::newRow("spin edit keeps it") << Size2 << 0 << false;
        QTest::newRow("Shift+Esc") << List1 << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Esc") << Save1 << int(Qt::ControlModifier) << false;
    }
    void escape()
    {
        QFETCH(Role, focus);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        ModalProbe probe;
        Focus(Control(focus));
        Press(Qt::Key_Escape, static_cast<Qt::KeyboardModifiers>(modifiers));
        // Compared in both directions, so rows that expect the window to stay fail if it closes.
        QCOMPARE(!Form().isVisible(), closes);
        QVERIFY(probe.Seen().isEmpty());
    }

    void openColourListTakesTheKeyFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void openColourListTakesTheKeyFirst()
    {
        QFETCH(int, key);
        ModalProbe probe;
        auto* colourBox = Get<TColorBox>(Form(), Role::Colour1);
        Focus(colourBox);
        colourBox->showPopup();
        // The key may be sent only once the list is up, since Press chooses its target by the
        // popup active at that moment.
        QTRY_VERIFY(colourBox->view()->isVisible());
        Press(static_cast<Qt::Key>(key));
        QTRY_VERIFY(!colourBox->view()->isVisible());
        // The first key must close the list and nothing more, although Esc on a closed colour box
        // ends the program.
        QVERIFY(Form().isVisible());
        QVERIFY(probe.Seen().isEmpty());
        // The offscreen platform leaves the hidden popup active; a window
        // system hands activation back by itself.
        Form().activateWindow();
        // The next Esc goes to whatever has the focus, so wait until the colour box has it back.
        QTRY_COMPARE(QApplication::focusWidget(), colourBox);
        // A second Esc, with the list closed, ends the program.
        Press(Qt::Key_Escape);
        QVERIFY(!Form().isVisible());
    }

    void enter_data()
    {
        using enum Role;
        QTest::addColumn<Role>("focus");
        QTest::addColumn<bool>("opens");
        // How many boxes must appear. A save confirms even when its list is empty, hence 1 on that
        // row.
        QTest::addColumn<int>("messages");
        QTest::addColumn<bool>("closes");
        QTest::newRow("list box") << List1 << false << 0 << false;
        QTest::newRow("Megnyitás") << Open << true << 0 << false;
        QTest::newRow("Mentés") << Save2 << false << 1 << false;
        QTest::newRow("Kilépés") << Quit << false << 0 << true;
        QTest::newRow("colour box") << Colour2 << false << 0 << false;
        QTest::newRow("spin edit") << Size1 << false << 0 << false;
    }
    void enter()
    {
        QFETCH(Role, focus);
        QFETCH(bool, opens);
        QFETCH(int, messages);
        QFETCH(bool, closes);
        // Put there on every row: if Enter opened the file from a wrong control, lines would
        // appear and the count would give it away.
        PutSource();
        // The sum for both lists, as one open fills them together.
        const qsizetype lines =
            opens ? LineCount(FixedData("10d_1.txt")) + LineCount(FixedData("10d_2.txt")) : 0;
        ModalProbe probe;
        Focus(Control(focus));
        Press(Qt::Key_Return);
        QCOMPARE(qsizetype(List(Role::List1).Items().Count() + List(Role::List2).Items().Count()),
                 lines);
        QCOMPARE(probe.Seen().size(), messages);
        QCOMPARE(!Form().isVisible(), closes);
        // Enter on a closed colour box must not drop its list down.
        QVERIFY(!QApplication::activePopupWidget());
    }

    void closeRequestClosesWithoutQuestion()
    {
        ModalProbe probe;
        // Closes through the window handle, the way a window system's own request arrives, and not
        // through the quit button or Esc. It returns true when the window agreed to close.
        QVERIFY(Form().windowHandle()->close());
        QVERIFY(!Form().isVisible());
        QVERIFY(probe.Seen().isEmpty());
    }
};

FAJL_WINDOW_TEST_MAIN(TestForm)
#include "tst_form.moc"
