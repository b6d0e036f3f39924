// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings frame wired into the main window: what each colour box and
// spin edit changes on screen, and what it leaves alone.
#include "Colors.h"
#include "FontPoints.h"
#include "WindowTest.h"

#include <QApplication>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// A control's face, without the rounded corners where its parent shows.
QImage Face(const QImage& image, const QWidget* window, const QWidget* control)
{
    // The control's rectangle is taken in the window's coordinates and drawn in 3 pixels on each
    // side, so a 75 by 25 button is compared on its inner 69 by 19. The image has to be a grab of
    // that same window for the positions to match.
    return image.copy(
        QRect(control->mapTo(window, QPoint()), control->size()).adjusted(3, 3, -3, -3));
}

// Red may fall to 0xF0 and green and blue may rise to 0x10, so (0xF8, 0x08, 0) passes and (0xE0,
// 0, 0) does not.
bool NearlyRed(const QColor& c)
{
    return c.red() >= 0xF0 && c.green() <= 0x10 && c.blue() <= 0x10;
}

// Counts how often each pixel value occurs and returns the one with the highest count. An empty
// image gives an invalid QColor.
QColor MostCommonColor(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    // Dereferencing a QHash iterator yields its value, so max_element compares the counts, and
    // key() then gives the colour that belongs to the highest one.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor::fromRgb(most.key());
}

// Puts the application palette back however the test ends.
struct PaletteRestorer {
    // The palette is saved at construction, so the object must be declared before a test sets its
    // own. The destructor also runs when a failed QCOMPARE returns early.
    QPalette saved = QApplication::palette();
    ~PaletteRestorer() { QApplication::setPalette(saved); }
};

// Only exact matches count, so the blended pixels at the edges of smoothed text are left out.
int CountPixels(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixelColor(x, y) == color;
        }
    }
    return count;
}

// Samples one pixel near the list's bottom right corner: a list of 200 by 300 is read at (175,
// 292). The answer is the background only while no row's text reaches that spot.
QColor ListBackground(const QImage& image, const TForm1& form, const TListBox* list)
{
    return image.pixelColor(list->mapTo(&form, QPoint(list->width() - 25, list->height() - 8)));
}

}  // namespace

// Qt Test runs init before and cleanup after each test slot, so every test starts with its own
// window. The helpers further down are plain members, not slots, so that they are not run as
// tests.
class TestSettingsFrame : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheLayoutsValuesAndNoColourHandlerRun();
    void btnFaceAtStartChangesNothingVisible();
    void systemColoursFollowTheTheme();
    void redReachesWindowFrameAndLabelsOnly();
    void listColoursEachFromTheirBox();
    void spinEditsDriveTheOtherList();
    void typedSizeHoldsUntilTheFieldIsLeft();
    void emptiedSizeReadsAsEight();
    void settingsLeaveTheSavedFilesAlone();

private:
    TForm1& Form() { return window_.Form(); }
    TListBox* List(Role role) { return Get<TListBox>(Form(), role); }
    TColorBox* ColourBox(Role role) { return Get<TColorBox>(Form(), role); }
    TSpinEdit* SizeBox(Role role) { return Get<TSpinEdit>(Form(), role); }
    // The labels that name the settings.
    QList<QLabel*> Captions()
    {
        QList<QLabel*> captions;
        for (Role role :
             {Role::Background, Role::Colour1, Role::Colour2, Role::Size1, Role::Size2}) {
            captions.push_back(CaptionOf(Form(), role));
        }
        return captions;
    }
    void Focus(QWidget* control);
    void Press(Qt::Key key);
    void Type(const QString& text);
    void LeaveToList();

    ScratchWindow window_;
};

void TestSettingsFrame::init()
{
    window_.Start([](TForm1& form) {
        // Type-ahead that never pauses, however slow the machine.
        for (Role role : {Role::Background, Role::Colour1, Role::Colour2}) {
            // With a clock that stands at 0, no time passes between two keys, so "c", "l", "r" add
            // up to the one search "clr". The tests that pick a colour by typing depend on this.
            Get<TColorBox>(form, role)->SetClock([] { return std::int64_t(0); });
        }
    });
}

void TestSettingsFrame::cleanup()
{
    window_.Stop();
}

void TestSettingsFrame::Focus(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    // Focus may land on a child of the control, such as the field inside a spin edit, so an
    // ancestor of the focused widget counts too. The check is retried because focus can arrive a
    // little later.
    QTRY_VERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
}

void TestSettingsFrame::Press(Qt::Key key)
{
    // The key goes to the window, and Qt passes it on to the widget that has focus. Call Focus
    // first, or the key reaches another control.
    QTest::keyClick(Form().windowHandle(), key);
}

void TestSettingsFrame::Type(const QString& text)
{
    for (QChar c : text) {
        // The cast to char keeps one byte of each character, so the text must be plain ASCII.
        QTest::keyClick(Form().windowHandle(), char(c.unicode()));
    }
}

// Moves focus out of a settings control, which makes a spin edit settle its typed text. It also
// puts focus in a fixed place before a grab, as a focus mark elsewhere would show up in the pixel
// comparisons.
void TestSettingsFrame::LeaveToList()
{
    Focus(List(Role::List1));
}

// The lists start in the theme's own field colour, which a colour handler
// run at start would have replaced with the layout's clWhite: so the theme
// here has a field colour that is not white. The sizes' handlers would
// leave the lists' 8 points as they are, so only the values show for them.
void TestSettingsFrame::startsWithTheLayoutsValuesAndNoColourHandlerRun()
{
    PaletteRestorer restorer;
    QPalette theme = QApplication::palette();
    const QColor field(0xff, 0xf4, 0xc8);
    theme.setColor(QPalette::Base, field);
    QApplication::setPalette(theme);
    // Qt Test has already run init under the old palette, so the window is stopped and started
    // again to see how it comes up under this theme. Take references to the form only after this.
    window_.Stop();
    init();

    TForm1& form = Form();
    QCOMPARE(ColourBox(Role::Background)->Selected(), clBtnFace);
    QCOMPARE(ColourBox(Role::Colour1)->Selected(), clWhite);
    QCOMPARE(ColourBox(Role::Colour2)->Selected(), clWhite);
    QCOMPARE(SizeBox(Role::Size2)->Text(), QStringLiteral("8"));
    QCOMPARE(SizeBox(Role::Size1)->Text(), QStringLiteral("8"));
    // At 96 dots per inch 8 points are 8 * 96 / 72 = 10.67 pixels, which rounds to 11.
    QCOMPARE(List(Role::List1)->font().pixelSize(), 11);
    QCOMPARE(List(Role::List2)->font().pixelSize(), 11);

    const QImage shot = form.grab().toImage();
    // The point (2, 2) lies in the form's corner, clear of the controls, and so shows the form's
    // own background.
    QCOMPARE(shot.pixelColor(2, 2), ResolveColor(clBtnFace));
    QCOMPARE(ListBackground(shot, form, List(Role::List1)), field);
    QCOMPARE(ListBackground(shot, form, List(Role::List2)), field);
}

void TestSettingsFrame::btnFaceAtStartChangesNothingVisible()
{
    const QImage before = Form().grab().toImage();
    Focus(ColourBox(Role::Background));
    // One step down and one back up make the box arrive at clBtnFace through a real change of
    // selection, instead of just resting on its starting value.
    Press(Qt::Key_Down);
    QCOMPARE(ColourBox(Role::Background)->Selected(), clBtnHighlight);
    Press(Qt::Key_Up);
    QCOMPARE(ColourBox(Role::Background)->Selected(), clBtnFace);
    LeaveToList();
    QVERIFY(Form().grab().toImage() == before);
}

// A theme whose button face differs from its window colour, and whose text
// is light: the window starts in the button face, choosing clBtnFace again
// changes nothing, and the labels' captions take the theme's text colour
// while the frame's caption keeps its maroon.
void TestSettingsFrame::systemColoursFollowTheTheme()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows the system colours come from the user's colour settings, not from Qt's "
          "palette (tst_colors checks them)");
#endif
    PaletteRestorer restorer;
    QPalette theme = QApplication::palette();
    const QColor face(0x35, 0x3a, 0x40);
    const QColor text(0xf0, 0xe8, 0xd0);
    // Window differs from Button and WindowText from Text, so a form or label that took its colour
    // from the wrong palette role would fail the checks below.
    theme.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    theme.setColor(QPalette::Button, face);
    theme.setColor(QPalette::Text, text);
    theme.setColor(QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0));
    QApplication::setPalette(theme);
    // The window is already open here, so the palette change has to be delivered to it before the
    // grab.
    QCoreApplication::processEvents();

    TForm1& form = Form();
    const QImage before = form.grab().toImage();
    QCOMPARE(before.pixelColor(2, 2), face);
    for (QLabel* label : Captions()) {
        const QImage caption = before.copy(QRect(label->mapTo(&form, QPoint()), label->size()));
        // Smoothed letters have few pixels in the pure text colour, so more than 10 is enough to
        // show that the caption uses it.
        QVERIFY2(CountPixels(caption, text) > 10, qPrintable(label->objectName()));
        QVERIFY2(CountPixels(caption, Qt::black) == 0, qPrintable(label->objectName()));
    }
    QCOMPARE(ControlOf(Form(), Role::Frame)->palette().color(QPalette::WindowText),
             QColor(0x80, 0, 0));

    Focus(ColourBox(Role::Background));
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    QCOMPARE(ColourBox(Role::Background)->Selected(), clBtnFace);
    LeaveToList();
    QVERIFY(form.grab().toImage() == before);
}

void TestSettingsFrame::redReachesWindowFrameAndLabelsOnly()
{
    TForm1& form = Form();
    const QImage before = form.grab().toImage();
    Focus(ColourBox(Role::Background));
    Type(QStringLiteral("clr"));
    QCOMPARE(ColourBox(Role::Background)->Selected(), clRed);
    LeaveToList();
    const QImage after = form.grab().toImage();

    QCOMPARE(after.pixelColor(2, 2), QColor(Qt::red));
    QVERIFY(
        NearlyRed(after.pixelColor(ControlOf(Form(), Role::Frame)->mapTo(&form, QPoint(60, 150)))));
    // Every pixel of a label that showed its background shows red now; the
    // caption's own pixels may keep their colour.
    for (QLabel* label : Captions()) {
        const QRect rect(label->mapTo(&form, QPoint()), label->size());
        // The background is found from the picture taken before the change. Pixels of exactly this
        // colour are then looked up at the same positions in the later picture.
        const QColor background = MostCommonColor(before.copy(rect));
        int shown = 0;
        int turned = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (before.pixelColor(x, y) == background) {
                    ++shown;
                    turned += NearlyRed(after.pixelColor(x, y));
                }
            }
        }
        // A label is as big as its bold caption, so its gaps are few.
        QVERIFY2(shown > rect.width() * rect.height() / 8, qPrintable(label->objectName()));
        QCOMPARE(turned, shown);
    }
    // The window's colour box itself now shows the red entry.
    for (Role role : {Role::List1, Role::List2, Role::Open, Role::Save1, Role::Save2, Role::Quit,
                      Role::Colour1, Role::Colour2, Role::Size2, Role::Size1}) {
        const QWidget* control = ControlOf(form, role);
        // These ten controls must keep their faces pixel for pixel.
        QVERIFY2(Face(after, &form, control) == Face(before, &form, control),
                 qPrintable(control->objectName()));
    }
}

void TestSettingsFrame::listColoursEachFromTheirBox()
{
    TForm1& form = Form();
    Focus(ColourBox(Role::Colour1));
    Type(QStringLiteral("cly"));
    Focus(ColourBox(Role::Colour2));
    Type(QStringLiteral("clnav"));
    LeaveToList();
    const QImage shot = form.grab().toImage();
    QCOMPARE(ListBackground(shot, form, List(Role::List1)), QColor(Qt::yellow));
    QCOMPARE(ListBackground(shot, form, List(Role::List2)), QColor(0, 0, 0x80));
    // The form's corner is still the button face, so neither list's colour has spread to the
    // window.
    QCOMPARE(shot.pixelColor(2, 2), ResolveColor(clBtnFace));
}

void TestSettingsFrame::spinEditsDriveTheOtherList()
{
    const QFont list1Font = List(Role::List1)->font();
    const QColor list1Text = List(Role::List1)->palette().color(QPalette::Text);
    // Read before any key is pressed, as the row height is expected to grow with the font.
    const int rowAt8 = List(Role::List1)->ItemHeight();

    Focus(SizeBox(Role::Size1));
    // Ten steps up from 8 would give 18, but the field stops at 16, so this also checks the upper
    // limit.
    for (int i = 0; i < 10; ++i) {
        Press(Qt::Key_Up);
    }
    QCOMPARE(SizeBox(Role::Size1)->Text(), QStringLiteral("16"));
    QCOMPARE(List(Role::List1)->font().pixelSize(), PointsToPixels(16));
    QCOMPARE(List(Role::List2)->font().pixelSize(), 11);
    QCOMPARE(List(Role::List1)->font().family(), list1Font.family());
    QVERIFY(List(Role::List1)->font().bold());
    QCOMPARE(List(Role::List1)->palette().color(QPalette::Text), list1Text);
    QVERIFY(List(Role::List1)->ItemHeight() > rowAt8);

    Focus(SizeBox(Role::Size2));
    Press(Qt::Key_Up);
    // Each size box changes the list of its own number: Size2 takes List2 to 9 points while List1
    // stays at 16.
    QCOMPARE(List(Role::List2)->font().pixelSize(), PointsToPixels(9));
    QCOMPARE(List(Role::List1)->font().pixelSize(), PointsToPixels(16));
}

void TestSettingsFrame::typedSizeHoldsUntilTheFieldIsLeft()
{
    Focus(SizeBox(Role::Size1));
    // Selecting the old "8" lets the typed digits replace it instead of joining it.
    SizeBox(Role::Size1)->Field()->selectAll();
    Type(QStringLiteral("20"));
    // 20 is above the limit of 16, yet the list follows it while the field has focus. Leaving the
    // field brings both the text and the list back to 16.
    QCOMPARE(List(Role::List1)->font().pixelSize(), PointsToPixels(20));
    LeaveToList();
    QCOMPARE(SizeBox(Role::Size1)->Text(), QStringLiteral("16"));
    QCOMPARE(List(Role::List1)->font().pixelSize(), PointsToPixels(16));
}

void TestSettingsFrame::emptiedSizeReadsAsEight()
{
    Focus(SizeBox(Role::Size2));
    // The size is first moved to 9, so that the later 11 pixels prove a return to 8 points and not
    // a font that never changed.
    Press(Qt::Key_Up);
    QCOMPARE(List(Role::List2)->font().pixelSize(), PointsToPixels(9));
    SizeBox(Role::Size2)->Field()->selectAll();
    Press(Qt::Key_Backspace);
    QCOMPARE(List(Role::List2)->font().pixelSize(), 11);
    LeaveToList();
    // An emptied field is left empty on leaving, unlike a size that is too large, which is
    // replaced by the limit.
    QCOMPARE(SizeBox(Role::Size2)->Text(), QString());
}

void TestSettingsFrame::settingsLeaveTheSavedFilesAlone()
{
    TForm1& form = Form();
    {
        // The inner block closes the file, which writes out its buffer, before Button1Click loads
        // it.
        QFile source(QStringLiteral("10_D.txt"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.write("1 egy\r\n2 kettő\r\n1 három\r\nX négy\r\n");
    }
    form.Button1Click();
    // Selects the second row, "három". The selection does not narrow what is saved, as the first
    // file is expected to hold both rows.
    List(Role::List1)->SetItemIndex(1);
    const auto saveBoth = [&form] {
        form.Button2Click();
        form.Button3Click();
        return std::pair(ReadFile(QStringLiteral("10d_1.txt")),
                         ReadFile(QStringLiteral("10d_2.txt")));
    };
    // The confirmation is modal; close each as it comes.
    const auto closeMessages = [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box->close();
        }
    };
    // The save handlers wait in a modal message, so the timer must be running before the first
    // saveBoth. It fires inside the message's own event loop and keeps running for the second
    // save.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, closeMessages);
    closer.start(20);

    const auto before = saveBoth();
    // The offscreen platform hands activation back to no one after a dialog.
    form.activateWindow();
    // Focus needs an active window, so the test waits for activation before it moves on to the
    // settings.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Checking the content once keeps the last comparison from passing on two equally empty
    // results. The "1 " lines arrive here without their prefix, and the "2 " and "X " lines stay
    // out.
    QCOMPARE(before.first, QByteArray("egy\r\nhárom\r\n"));
    Focus(ColourBox(Role::Background));
    Type(QStringLiteral("clr"));
    Focus(ColourBox(Role::Colour1));
    Type(QStringLiteral("clb"));
    Focus(SizeBox(Role::Size2));
    Press(Qt::Key_Up);
    Focus(SizeBox(Role::Size1));
    Type(QStringLiteral("20"));
    LeaveToList();
    QCOMPARE(saveBoth(), before);
}

// The .moc file is included at the end because the Q_OBJECT class is defined in this source file
// and not in a header.
FAJL_WINDOW_TEST_MAIN(TestSettingsFrame)
#include "tst_settings_frame.moc"
