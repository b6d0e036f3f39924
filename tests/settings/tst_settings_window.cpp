// The settings frame wired into the main window: what each colour box and
// spin edit changes on screen, and what it leaves alone.
#include "FontPoints.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// A control's face, without the rounded corners where its parent shows.
QImage Face(const QImage& image, const QWidget* window, const QWidget* control)
{
    // The control's origin is mapped into the window's coordinates because the image is a grab of
    // the whole window. The rectangle then loses 3 pixels on each side, so a control of 75 by 25
    // gives an image of 69 by 19.
    return image.copy(
        QRect(control->mapTo(window, QPoint()), control->size()).adjusted(3, 3, -3, -3));
}

// Leaves a little room for blending: red may fall to 240 and green and blue may rise to 16, but a
// pixel half way between text and background does not pass.
bool NearlyRed(const QColor& c)
{
    return c.red() >= 0xF0 && c.green() <= 0x10 && c.blue() <= 0x10;
}

// Judges a list's background by one pixel, 25 in from its right edge and 8 up from its bottom. The
// point must be free of row text.
QColor ListBackground(const QImage& image, const TForm1& form, const TListBox* list)
{
    return image.pixelColor(list->mapTo(&form, QPoint(list->width() - 25, list->height() - 8)));
}

// A file that cannot be opened reads as a marker text, so it differs from an empty file in a
// comparison.
QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

}  // namespace

// Qt Test runs init before and cleanup after each test slot, so every test starts with a new form
// in an empty folder of its own.
class TestSettingsWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithTheLayoutsValuesAndNoHandlerRun();
    void btnFaceAtStartChangesNothingVisible();
    void redReachesWindowFrameAndLabelsOnly();
    void listColoursEachFromTheirBox();
    void spinEditsDriveTheOtherList();
    void typedSizeHoldsUntilTheFieldIsLeft();
    void emptiedSizeReadsAsEight();
    void settingsLeaveTheSavedFilesAlone();

private:
    TForm1& Form() { return *m_form; }
    void Focus(QWidget* control);
    void Press(Qt::Key key);
    void Type(const QString& text);
    void LeaveToList();

    // Declared before m_form, so that even without cleanup the form is destroyed before the folder
    // is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
    std::unique_ptr<TForm1> m_form;
};

void TestSettingsWindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldDir = QDir::currentPath();
    // The files are named without a folder, so the current folder must be the temporary one before
    // the form exists.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    m_form = std::make_unique<TForm1>();
    // Type-ahead that never pauses, however slow the machine.
    for (ColorBox* box : {m_form->ColorBox1, m_form->ColorBox2, m_form->ColorBox3})
        box->SetClock([] { return std::int64_t(0); });
    m_form->show();
    m_form->activateWindow();
    // Keys are sent to the window and reach the control with focus, which needs the window to be
    // active. Without this wait the first keys could go nowhere.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void TestSettingsWindow::cleanup()
{
    // The order matters: the form goes while its folder is still current, then the process steps
    // out of the folder, and only then is the folder deleted.
    m_form.reset();
    QDir::setCurrent(m_oldDir);
    m_dir.reset();
}

void TestSettingsWindow::Focus(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    // A spin edit hands the focus to the field inside it, so focus on a child counts as well. A
    // failure here is recorded but returns from this helper only, not from the test.
    QTRY_VERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
}

void TestSettingsWindow::Press(Qt::Key key)
{
    // The key goes to the window, not to a control, and so takes the route of a real key press to
    // whatever has focus. Call Focus first.
    QTest::keyClick(Form().windowHandle(), key);
}

void TestSettingsWindow::Type(const QString& text)
{
    // Each character is narrowed to a char, so the text must be plain ASCII.
    for (QChar c : text)
        QTest::keyClick(Form().windowHandle(), char(c.unicode()));
}

void TestSettingsWindow::LeaveToList()
{
    // Takes the focus out of a box or spin edit, which ends the typing there, and puts it at the
    // same place before images are compared.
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
    // A point is 1/72 inch, so at 96 dots per inch 8 points are 10.67 pixels, rounded to 11.
    QCOMPARE(form.ListBox1->font().pixelSize(), 11);
    QCOMPARE(form.ListBox2->font().pixelSize(), 11);

    const QImage shot = form.grab().toImage();
    // The expected colours come from the application's palette, not from the values the boxes
    // show: those values must not have been applied yet. The pixel at (2, 2) lies in the window's
    // bare margin.
    QCOMPARE(shot.pixelColor(2, 2), QApplication::palette().color(QPalette::Window));
    const QColor listDefault = QApplication::palette().color(QPalette::Base);
    QCOMPARE(ListBackground(shot, form, form.ListBox1), listDefault);
    QCOMPARE(ListBackground(shot, form, form.ListBox2), listDefault);
}

void TestSettingsWindow::btnFaceAtStartChangesNothingVisible()
{
    const QImage before = Form().grab().toImage();
    Focus(Form().ColorBox1);
    Press(Qt::Key_Down);
    // Proves that the key moved the selection. Without it, the return to clBtnFace below would
    // also pass if no key had arrived.
    QCOMPARE(Form().ColorBox1->Selected(), clBtnHighlight);
    Press(Qt::Key_Up);
    QCOMPARE(Form().ColorBox1->Selected(), clBtnFace);
    LeaveToList();
    QVERIFY(Form().grab().toImage() == before);
}

void TestSettingsWindow::redReachesWindowFrameAndLabelsOnly()
{
    TForm1& form = Form();
    const QImage before = form.grab().toImage();
    Focus(form.ColorBox1);
    // The three keys add up to one search because init froze the boxes' clock; read one by one
    // they would not lead to clRed.
    Type(QStringLiteral("clr"));
    QCOMPARE(form.ColorBox1->Selected(), clRed);
    LeaveToList();
    const QImage after = form.grab().toImage();

    QCOMPARE(after.pixelColor(2, 2), QColor(Qt::red));
    QVERIFY(NearlyRed(after.pixelColor(form.GroupBox1->mapTo(&form, QPoint(60, 150)))));
    for (TLabel* label : {form.Label1, form.Label2, form.Label3, form.Label4, form.Label5}) {
        // The start of the caption: stand-in fonts may run a label under its spin edit.
        const QImage area = Face(after, &form, label).copy(0, 0, 60, label->height() - 6);
        // Counts the background pixels among those of the caption. For a label 16 high the area is
        // 60 by 10, so more than 200 of its 600 pixels must be red. Where a label is too narrow to
        // fill the area, the rest reads as black and counts against it.
        int red = 0;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x)
                red += NearlyRed(area.pixelColor(x, y));
        }
        QVERIFY2(red > area.width() * area.height() / 3, qPrintable(label->objectName()));
    }
    // ColorBox1 itself now shows the red entry.
    const QList<QWidget*> ownColours = {
        form.ListBox1, form.ListBox2,  form.Button1,   form.Button2,   form.Button3,
        form.BitBtn1,  form.ColorBox2, form.ColorBox3, form.SpinEdit1, form.SpinEdit2};
    // The controls with colours of their own must match their earlier image pixel for pixel.
    for (QWidget* control : ownColours)
        QVERIFY2(Face(after, &form, control) == Face(before, &form, control),
                 qPrintable(control->objectName()));
}

void TestSettingsWindow::listColoursEachFromTheirBox()
{
    TForm1& form = Form();
    // The two boxes get different colours, so crossed wiring between boxes and lists would show.
    Focus(form.ColorBox2);
    Type(QStringLiteral("cly"));
    Focus(form.ColorBox3);
    Type(QStringLiteral("clnav"));
    LeaveToList();
    const QImage shot = form.grab().toImage();
    QCOMPARE(ListBackground(shot, form, form.ListBox1), QColor(Qt::yellow));
    QCOMPARE(ListBackground(shot, form, form.ListBox2), QColor(0, 0, 0x80));
    QCOMPARE(shot.pixelColor(2, 2), QApplication::palette().color(QPalette::Window));
}

void TestSettingsWindow::spinEditsDriveTheOtherList()
{
    TForm1& form = Form();
    const QFont list1Font = form.ListBox1->font();
    const QColor list1Text = form.ListBox1->palette().color(QPalette::Text);
    const int rowAt8 = form.ListBox1->ItemHeight();

    Focus(form.SpinEdit2);
    // Ten steps up from 8 would make 18; the expected 16 shows that the control stops at its upper
    // limit.
    for (int i = 0; i < 10; ++i)
        Press(Qt::Key_Up);
    QCOMPARE(form.SpinEdit2->Text(), QStringLiteral("16"));
    // The wiring is crossed: SpinEdit2 sizes ListBox1 and SpinEdit1 sizes ListBox2. The checks
    // after it make sure that only the size changed, not the family, weight or text colour.
    QCOMPARE(form.ListBox1->font().pixelSize(), PointsToPixels(16));
    QCOMPARE(form.ListBox2->font().pixelSize(), 11);
    QCOMPARE(form.ListBox1->font().family(), list1Font.family());
    QVERIFY(form.ListBox1->font().bold());
    QCOMPARE(form.ListBox1->palette().color(QPalette::Text), list1Text);
    QVERIFY(form.ListBox1->ItemHeight() > rowAt8);

    Focus(form.SpinEdit1);
    Press(Qt::Key_Up);
    QCOMPARE(form.ListBox2->font().pixelSize(), PointsToPixels(9));
    QCOMPARE(form.ListBox1->font().pixelSize(), PointsToPixels(16));
}

void TestSettingsWindow::typedSizeHoldsUntilTheFieldIsLeft()
{
    TForm1& form = Form();
    Focus(form.SpinEdit2);
    // With the old text selected, the typed digits replace the 8 instead of joining it.
    form.SpinEdit2->Field()->selectAll();
    Type(QStringLiteral("20"));
    // While being typed, 20 reaches the list although it is above the limit of 16. Leaving the
    // field brings both the text and the list back to 16.
    QCOMPARE(form.ListBox1->font().pixelSize(), PointsToPixels(20));
    LeaveToList();
    QCOMPARE(form.SpinEdit2->Text(), QStringLiteral("16"));
    QCOMPARE(form.ListBox1->font().pixelSize(), PointsToPixels(16));
}

void TestSettingsWindow::emptiedSizeReadsAsEight()
{
    TForm1& form = Form();
    Focus(form.SpinEdit1);
    // Moves the list away from 11 pixels first, so that the return to 11 on an empty field is a
    // real change and not the starting state.
    Press(Qt::Key_Up);
    QCOMPARE(form.ListBox2->font().pixelSize(), PointsToPixels(9));
    form.SpinEdit1->Field()->selectAll();
    Press(Qt::Key_Backspace);
    QCOMPARE(form.ListBox2->font().pixelSize(), 11);
    LeaveToList();
    // The field stays empty after it is left; 8 is only what the list takes it to mean.
    QCOMPARE(form.SpinEdit1->Text(), QString());
}

void TestSettingsWindow::settingsLeaveTheSavedFilesAlone()
{
    TForm1& form = Form();
    {
        // The inner block closes the file, and so flushes it, before Button1Click reads it.
        QFile source(QStringLiteral("10_D.txt"));
        QVERIFY(source.open(QIODevice::WriteOnly));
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
    // The saves wait inside the message's own event loop, so the test cannot close it in the next
    // statement. The timer fires within that loop, and must be started before the first save.
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, closeMessages);
    closer.start(20);

    const auto before = saveBoth();
    // The offscreen platform hands activation back to no one after a dialog.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Without this check the final comparison would also pass if neither save had written a file.
    // It also shows the split: the two lines marked 1 arrive in order, without their mark.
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

QTEST_MAIN(TestSettingsWindow)
#include "tst_settings_window.moc"
