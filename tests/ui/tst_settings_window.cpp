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
    // The control's place in the window is used directly as image pixels, so this needs a grab at
    // one pixel per widget unit. Three pixels go from each side: a 100 by 20 control gives a 94 by
    // 14 face.
    return image.copy(
        QRect(control->mapTo(window, QPoint()), control->size()).adjusted(3, 3, -3, -3));
}

// Takes red from 0xF0 up with green and blue up to 0x10, for places drawn with slight shading:
// (0xF5, 0x08, 0) passes, (0xE0, 0, 0) doesn't.
bool NearlyRed(const QColor& c)
{
    return c.red() >= 0xF0 && c.green() <= 0x10 && c.blue() <= 0x10;
}

QColor MostCommonColor(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    }
    // A QHash iterator dereferences to its value, so this compares the counts; the colour is the
    // key. Between equal counts the winner depends on the hash order. An image without pixels
    // leaves the hash empty and gives an invalid QColor.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor::fromRgb(most.key());
}

// Puts the application palette back however the test ends.
struct PaletteRestorer {
    // Copied when the object is made, so it must be declared before the test sets its own palette.
    // A failing QCOMPARE returns from the test, and the destructor still runs.
    QPalette saved = QApplication::palette();
    ~PaletteRestorer() { QApplication::setPalette(saved); }
};

// Counts exact matches, each true comparison adding 1. The blended pixels at a smoothed letter's
// edge don't count, so callers ask for a minimum and not for a full caption.
int CountPixels(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    }
    return count;
}

QColor ListBackground(const QImage& image, const TForm1& form, const TListBox* list)
{
    // One pixel near the lower right corner stands for the whole background: in a 200 by 100 list
    // it is (175, 92). It tells the background as long as no row's text or selection reaches that
    // far, as in these tests, which load no lines before they call it.
    return image.pixelColor(list->mapTo(&form, QPoint(list->width() - 25, list->height() - 8)));
}

}  // namespace

// Qt Test runs each private slot as a test, with init() before it and cleanup() after it even when
// it fails, so settings changed in one test don't reach the next.
class TestSettingsWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheLayoutsValuesAndNoHandlerRun();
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
    void Focus(QWidget* control);
    void Press(Qt::Key key);
    void Type(const QString& text);
    void LeaveToList();

    ScratchWindow window_;
};

void TestSettingsWindow::init()
{
    // With the clock standing still, the letters of one Type() count as typed at once, so "c",
    // "l", "r" are looked up as "clr". A second word for the same box could join the first; each
    // test types at most one word per box.
    window_.Start([](TForm1& form) {
        // Type-ahead that never pauses, however slow the machine.
        for (TColorBox* box : {form.ColorBox1, form.ColorBox2, form.ColorBox3})
            box->SetClock([] { return std::int64_t(0); });
    });
}

void TestSettingsWindow::cleanup()
{
    window_.Stop();
}

void TestSettingsWindow::Focus(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    // Focus may land on a child, such as the field inside a spin edit, so an ancestor of the focus
    // widget counts as focused too. The wait is there because focus may need the event loop to
    // arrive.
    QTRY_VERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
}

void TestSettingsWindow::Press(Qt::Key key)
{
    // Sent to the window and not to a control, so that Qt passes the key to whatever has focus, as
    // with a real keyboard. Call Focus() first.
    QTest::keyClick(Form().windowHandle(), key);
}

void TestSettingsWindow::Type(const QString& text)
{
    // Each character is cut to one byte, so the text must be plain ASCII.
    for (QChar c : text)
        QTest::keyClick(Form().windowHandle(), char(c.unicode()));
}

void TestSettingsWindow::LeaveToList()
{
    // TForm1's constructor focuses ListBox1 too, so pictures taken before and after a setting have
    // the focus in the same place and can be compared pixel by pixel. Leaving a spin edit also
    // makes it settle its text.
    Focus(Form().ListBox1);
}

void TestSettingsWindow::startsWithTheLayoutsValuesAndNoHandlerRun()
{
    TForm1& form = Form();
    QCOMPARE(form.ColorBox1->Selected(), clBtnFace);
    QCOMPARE(form.ColorBox2->Selected(), clWhite);
    QCOMPARE(form.ColorBox3->Selected(), clWhite);
    QCOMPARE(form.SpinEdit1->Text(), QStringLiteral("8"));
    QCOMPARE(form.SpinEdit2->Text(), QStringLiteral("8"));
    // 8 points at 96 dots per inch are 8 * 96 / 72 = 10.67, so 11 pixels.
    QCOMPARE(form.ListBox1->font().pixelSize(), 11);
    QCOMPARE(form.ListBox2->font().pixelSize(), 11);

    const QImage shot = form.grab().toImage();
    QCOMPARE(shot.pixelColor(2, 2), ResolveColor(clBtnFace));
    // Asked of the palette and not written as white: the boxes say clWhite, but until a Select
    // handler runs the lists show the theme's own colour.
    const QColor listDefault = QApplication::palette().color(QPalette::Base);
    QCOMPARE(ListBackground(shot, form, form.ListBox1), listDefault);
    QCOMPARE(ListBackground(shot, form, form.ListBox2), listDefault);
}

void TestSettingsWindow::btnFaceAtStartChangesNothingVisible()
{
    const QImage before = Form().grab().toImage();
    Focus(Form().ColorBox1);
    // clBtnFace is already selected, so the test steps off it and back to have it chosen anew.
    Press(Qt::Key_Down);
    QCOMPARE(Form().ColorBox1->Selected(), clBtnHighlight);
    Press(Qt::Key_Up);
    QCOMPARE(Form().ColorBox1->Selected(), clBtnFace);
    LeaveToList();
    QVERIFY(Form().grab().toImage() == before);
}

// A theme whose button face differs from its window colour, and whose text
// is light: the window starts in the button face, choosing clBtnFace again
// changes nothing, and the labels' captions take the theme's text colour
// while the frame's caption keeps its maroon.
void TestSettingsWindow::systemColoursFollowTheTheme()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows the system colours come from the user's colour settings, not from Qt's "
          "palette (tst_colors checks them)");
#endif
    PaletteRestorer restorer;
    QPalette theme = QApplication::palette();
    const QColor face(0x35, 0x3a, 0x40);
    const QColor text(0xf0, 0xe8, 0xd0);
    // The four roles get four different colours, so a part painted from the wrong role shows: a
    // caption drawn in WindowText would hold 0xc0 greys and fail the count of text pixels.
    theme.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    theme.setColor(QPalette::Button, face);
    theme.setColor(QPalette::Text, text);
    theme.setColor(QPalette::WindowText, QColor(0xc0, 0xc0, 0xc0));
    QApplication::setPalette(theme);
    // Lets the window handle what the palette change has queued before the first picture is taken.
    QCoreApplication::processEvents();

    TForm1& form = Form();
    const QImage before = form.grab().toImage();
    QCOMPARE(before.pixelColor(2, 2), face);
    for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
        const QImage caption = before.copy(QRect(label->mapTo(&form, QPoint()), label->size()));
        QVERIFY2(CountPixels(caption, text) > 10, qPrintable(label->objectName()));
        QVERIFY2(CountPixels(caption, Qt::black) == 0, qPrintable(label->objectName()));
    }
    QCOMPARE(form.GroupBox1->palette().color(QPalette::WindowText), QColor(0x80, 0, 0));

    Focus(form.ColorBox1);
    Press(Qt::Key_Down);
    Press(Qt::Key_Up);
    QCOMPARE(form.ColorBox1->Selected(), clBtnFace);
    LeaveToList();
    QVERIFY(form.grab().toImage() == before);
}

void TestSettingsWindow::redReachesWindowFrameAndLabelsOnly()
{
    TForm1& form = Form();
    const QImage before = form.grab().toImage();
    Focus(form.ColorBox1);
    Type(QStringLiteral("clr"));
    QCOMPARE(form.ColorBox1->Selected(), clRed);
    LeaveToList();
    const QImage after = form.grab().toImage();

    QCOMPARE(after.pixelColor(2, 2), QColor(Qt::red));
    QVERIFY(NearlyRed(after.pixelColor(form.GroupBox1->mapTo(&form, QPoint(60, 150)))));
    // Every pixel of a label that showed its background shows red now; the
    // caption's own pixels may keep their colour.
    for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
        const QRect rect(label->mapTo(&form, QPoint()), label->size());
        // Taken from the picture before the change, so that it tells which pixels were background
        // without knowing the theme.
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
        // Equality alone would hold for 0 and 0 as well, hence the minimum above: a 60 by 13 label
        // has 780 pixels, and 780 / 8 = 97, so at least 98 must have been background.
        QCOMPARE(turned, shown);
    }
    // ColorBox1 itself now shows the red entry.
    const QList<QWidget*> ownColours = {
        form.ListBox1, form.ListBox2,  form.Button1,   form.Button2,   form.Button3,
        form.BitBtn1,  form.ColorBox2, form.ColorBox3, form.SpinEdit1, form.SpinEdit2};
    for (QWidget* control : ownColours)
        QVERIFY2(Face(after, &form, control) == Face(before, &form, control),
                 qPrintable(control->objectName()));
}

void TestSettingsWindow::listColoursEachFromTheirBox()
{
    TForm1& form = Form();
    Focus(form.ColorBox2);
    Type(QStringLiteral("cly"));
    Focus(form.ColorBox3);
    Type(QStringLiteral("clnav"));
    LeaveToList();
    const QImage shot = form.grab().toImage();
    QCOMPARE(ListBackground(shot, form, form.ListBox1), QColor(Qt::yellow));
    QCOMPARE(ListBackground(shot, form, form.ListBox2), QColor(0, 0, 0x80));
    QCOMPARE(shot.pixelColor(2, 2), ResolveColor(clBtnFace));
}

void TestSettingsWindow::spinEditsDriveTheOtherList()
{
    TForm1& form = Form();
    // Kept to show that the spin edit changes the size and leaves family and text colour as they
    // were.
    const QFont list1Font = form.ListBox1->font();
    const QColor list1Text = form.ListBox1->palette().color(QPalette::Text);
    const int rowAt8 = form.ListBox1->ItemHeight();

    Focus(form.SpinEdit2);
    for (int i = 0; i < 10; ++i)
        Press(Qt::Key_Up);
    // Ten steps up from 8 would make 18; the spin edit stops at its upper limit, 16.
    QCOMPARE(form.SpinEdit2->Text(), QStringLiteral("16"));
    QCOMPARE(form.ListBox1->font().pixelSize(), PointsToPixels(16));
    QCOMPARE(form.ListBox2->font().pixelSize(), 11);
    QCOMPARE(form.ListBox1->font().family(), list1Font.family());
    QVERIFY(form.ListBox1->font().bold());
    QCOMPARE(form.ListBox1->palette().color(QPalette::Text), list1Text);
    QVERIFY(form.ListBox1->ItemHeight() > rowAt8);

    // The numbers cross over: SpinEdit1 drives ListBox2 and SpinEdit2 drives ListBox1.
    Focus(form.SpinEdit1);
    Press(Qt::Key_Up);
    QCOMPARE(form.ListBox2->font().pixelSize(), PointsToPixels(9));
    QCOMPARE(form.ListBox1->font().pixelSize(), PointsToPixels(16));
}

void TestSettingsWindow::typedSizeHoldsUntilTheFieldIsLeft()
{
    TForm1& form = Form();
    Focus(form.SpinEdit2);
    // Without the selection the digits would join the "8" already there instead of replacing it.
    form.SpinEdit2->Field()->selectAll();
    Type(QStringLiteral("20"));
    // While the field has focus the list follows the number as typed, even above the limit of 16;
    // leaving the field brings both text and font back to 16.
    QCOMPARE(form.ListBox1->font().pixelSize(), PointsToPixels(20));
    LeaveToList();
    QCOMPARE(form.SpinEdit2->Text(), QStringLiteral("16"));
    QCOMPARE(form.ListBox1->font().pixelSize(), PointsToPixels(16));
}

void TestSettingsWindow::emptiedSizeReadsAsEight()
{
    TForm1& form = Form();
    Focus(form.SpinEdit1);
    // The list starts at 8 points, so it is first moved to 9; otherwise the 11 pixels below would
    // prove nothing.
    Press(Qt::Key_Up);
    QCOMPARE(form.ListBox2->font().pixelSize(), PointsToPixels(9));
    form.SpinEdit1->Field()->selectAll();
    Press(Qt::Key_Backspace);
    QCOMPARE(form.ListBox2->font().pixelSize(), 11);
    LeaveToList();
    // The 8 is how an empty field is read, and it isn't written back into the field.
    QCOMPARE(form.SpinEdit1->Text(), QString());
}

void TestSettingsWindow::settingsLeaveTheSavedFilesAlone()
{
    TForm1& form = Form();
    {
        // The block closes the file, and so writes it out, before Button1Click() reads it.
        QFile source(QStringLiteral("10_D.txt"));
        QVERIFY(source.open(QIODevice::WriteOnly));
        // The lines marked 1 reach the first list without their mark; "kettő" and "négy" must be
        // missing from the first saved file.
        source.write("1 egy\r\n2 kettő\r\n1 három\r\nX négy\r\n");
    }
    form.Button1Click();
    form.ListBox1->SetItemIndex(1);
    const auto saveBoth = [&form] {
        form.Button2Click();
        form.Button3Click();
        return std::pair(ReadFile(QStringLiteral("10d_1.txt")),
                         ReadFile(QStringLiteral("10d_2.txt")));
    };
    // The confirmation is modal; close each as it comes.
    const auto closeMessages = [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    };
    // Must run before the first save: each save shows its message and waits, and the timer fires
    // inside that wait to close it.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, closeMessages);
    closer.start(20);

    const auto before = saveBoth();
    // The offscreen platform hands activation back to no one after a dialog.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(before.first, QByteArray("egy\r\nhárom\r\n"));
    Focus(form.ColorBox1);
    Type(QStringLiteral("clr"));
    Focus(form.ColorBox2);
    Type(QStringLiteral("clb"));
    Focus(form.SpinEdit1);
    Press(Qt::Key_Up);
    Focus(form.SpinEdit2);
    Type(QStringLiteral("20"));
    LeaveToList();
    QCOMPARE(saveBoth(), before);
}

// The class has Q_OBJECT in a .cpp file, so moc's output has to be included after it.
FAJL_WINDOW_TEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
