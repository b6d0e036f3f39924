// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ColorBox.h"
#include "Colors.h"
#include "TestMain.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QStyleOptionComboBox>
#include <QTest>

#include <memory>

namespace {

// A window with an Esc shortcut, as the main window has its cancel button,
// and a colour box at the settings frame's size.
class Window : public QWidget {
public:
    // The box already exists when the body runs, because its member initialiser comes first.
    Window()
    {
        resize(240, 300);
        box->setGeometry(20, 20, 38, 22);
        // A QShortcut covers its whole window by default, so Esc counts here even with the focus
        // in the box, unless the box or its open list takes the key first.
        auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        QObject::connect(cancel, &QShortcut::activated, this, [this] { ++escapes; });
    }

    TColorBox* box = new TColorBox(this);
    int escapes = 0;
};

// Turns the selected value back into a name so that a failing row prints something readable. The
// length is passed along with the data, so the name need not end in a null character.
QString SelectedName(const TColorBox& box)
{
    for (const NamedColor& entry : ColorPalette) {
        if (entry.value == box.Selected()) {
            return QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size()));
        }
    }
    // A value in no entry gives a null string, which equals none of the expected names.
    return {};
}

// Where the closed box draws its swatch.
QPoint SwatchCentre(const TColorBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    // The style is asked where the field lies, as that differs between styles. The sample point is
    // 5 pixels in from its left edge at mid height: a field starting at x = 3 is read at x = 8.
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    return {field.left() + 5, field.center().y()};
}

}  // namespace

// Each test, and each data row, gets a new window and box from init(), starting on the first
// entry. Typing pauses are simulated by assigning to now_, which the box reads through its clock,
// so nothing has to sleep. Select is the signal under test: it stands for changes made by the user
// and not for those made by the program.
class TestColorBox : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsThePaletteAndNothingElse();
    void programChangesFireNoSelect();
    void typeAhead_data();
    void typeAhead();
    void upAndDownChangeTheEntry();
    void openListIsBelowTheBoxAsWideAsItShowingEight();
    void clickInOpenListSelects();
    void escapeAndEnterWithListOpenCloseOnlyTheList();
    void swatchShowsTheColourResolvedWhenDrawn();
    void readerHearsTheWordsBeforeTheName();

private:
    // Owns the window and with it the box, so references to the box are good only until cleanup().
    std::unique_ptr<Window> window_;
    // The time in milliseconds that the box is told.
    qint64 now_ = 0;
};

void TestColorBox::init()
{
    window_ = std::make_unique<Window>();
    // Row times are added to this value: a key at 700 is typed at 10 700.
    now_ = 10'000;
    // The lambda reads now_ afresh at each call, so a later assignment takes effect without
    // setting the clock again.
    window_->box->SetClock([this] { return now_; });
    window_->show();
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    // Focus is given only once the window is active, as the key tests depend on it.
    window_->box->setFocus(Qt::TabFocusReason);
}

// Runs after a failed test as well, so the palette that the swatch test sets never reaches the
// next one.
void TestColorBox::cleanup()
{
    window_.reset();
    QApplication::setPalette(QPalette());
}

// Order matters as much as content: other tests count on places in the list, such as row 9 for
// clRed.
void TestColorBox::listsThePaletteAndNothingElse()
{
    const TColorBox& box = *window_->box;
    QCOMPARE(box.count(), 50);
    for (int i = 0; i < box.count(); ++i) {
        const NamedColor& entry = ColorPalette[std::size_t(i)];
        QCOMPARE(box.itemText(i),
                 QString::fromLatin1(entry.name.data(), qsizetype(entry.name.size())));
        QCOMPARE(box.itemData(i).value<TColor>(), entry.value);
    }
    // A new box starts on the first entry, which upAndDownChangeTheEntry takes as its starting
    // point.
    QCOMPARE(box.Selected(), clBlack);
    QVERIFY(!box.isEditable());
}

void TestColorBox::programChangesFireNoSelect()
{
    TColorBox& box = *window_->box;
    QSignalSpy selects(&box, &TColorBox::Select);
    box.SetSelected(clBtnFace);
    QCOMPARE(box.Selected(), clBtnFace);
    // setProperty with an undeclared name merely adds a dynamic property, so the selection is read
    // back to show that the real one was reached.
    box.setProperty("selectedName", QStringLiteral("clWhite"));
    QCOMPARE(box.Selected(), clWhite);
    box.setProperty("selected", uint(clNavy));
    QCOMPARE(box.Selected(), clNavy);
    box.SetSelected(clWhite);
    box.SetSelected(0x123456);  // in no entry: ignored
    QCOMPARE(box.Selected(), clWhite);
    // Four changes and one ignored value came before this, all made by the program.
    QCOMPARE(selects.count(), 0);

    // A user change back to the entry the program set still counts.
    box.SetSelected(clMaroon);
    QTest::keyClick(&box, Qt::Key_Up);
    QCOMPARE(box.Selected(), clBlack);
    QCOMPARE(selects.count(), 1);
}

// The last column counts changes of entry, not keys: a key that leaves the entry where it is gives
// no Select.
void TestColorBox::typeAhead_data()
{
    // Keys with the time each is typed; '\b' is Backspace. Every row starts
    // on clBtnFace.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QList<int>>("times");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("selects");

    // From clBtnFace, "c" goes to clBlack, the first entry; "cl" stays there; "clr" goes to clRed.
    // Three keys, two changes.
    QTest::newRow("first entry with the beginning")
        << "clr" << QList<int>{0, 100, 200} << "clRed" << 2;
    QTest::newRow("case ignored") << "CLR" << QList<int>{0, 100, 200} << "clRed" << 2;
    QTest::newRow("digit in the name") << "cl3" << QList<int>{0, 100, 200} << "cl3DDkShadow" << 2;
    // The pause is measured from the last key and not from the first: 200 to 699 and 699 to 1198
    // are 499 each. The entries passed are clBlack, clGreen and clGray.
    QTest::newRow("499 ms still adds")
        << "clgra" << QList<int>{0, 100, 200, 699, 1198} << "clGray" << 3;
    // From 200 to 700 is exactly 500, so the last "c" stands alone and goes back to clBlack, the
    // third change.
    QTest::newRow("500 ms starts anew") << "clrc" << QList<int>{0, 100, 200, 700} << "clBlack" << 3;
    // "clq" begins no name, so the "q" is dropped and the next key makes "clr", not "clqr".
    QTest::newRow("key matching nothing is not added")
        << "clqr" << QList<int>{0, 100, 200, 300} << "clRed" << 2;
    QTest::newRow("repeated letter does not cycle") << "cc" << QList<int>{0, 100} << "clBlack" << 1;
    QTest::newRow("new text matching nothing changes nothing")
        << "clrr" << QList<int>{0, 100, 200, 900} << "clRed" << 2;
    // The lone "r" at 900 fails and is not kept. The "c" comes only 100 later, so a kept "r" would
    // make "rc" and match nothing.
    QTest::newRow("unmatched key leaves the text empty")
        << "clrrc" << QList<int>{0, 100, 200, 900, 1000} << "clBlack" << 3;
    // The text goes back to "clbl", which clBlack would match first, yet the entry stays on clBlue
    // until another key is typed.
    QTest::newRow("backspace takes back a key, entry stays")
        << "clblu\b" << QList<int>{0, 100, 200, 300, 400, 500} << "clBlue" << 2;
    // The "a" is added to "clbl" and makes "clbla", which moves on to clBlack.
    QTest::newRow("typing goes on after backspace")
        << "clblu\ba" << QList<int>{0, 100, 200, 300, 400, 500, 600} << "clBlack" << 3;
    QTest::newRow("backspace on an empty text")
        << "\bclw" << QList<int>{0, 100, 200, 300} << "clWhite" << 2;
}

void TestColorBox::typeAhead()
{
    QFETCH(QString, keys);
    QFETCH(QList<int>, times);
    QFETCH(QString, selected);
    QFETCH(int, selects);
    // The loop reads times by the index of the key, so a row with fewer times than keys would read
    // past the end.
    QCOMPARE(times.size(), keys.size());

    TColorBox& box = *window_->box;
    // Set before the spy exists, and away from clBlack, so that the first "c" counts as a change.
    box.SetSelected(clBtnFace);
    QSignalSpy spy(&box, &TColorBox::Select);
    const qint64 start = now_;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        now_ = start + times[i];
        if (keys[i] == u'\b') {
            QTest::keyClick(&box, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(&box, QString(keys[i]));
        }
    }
    QCOMPARE(SelectedName(box), selected);
    QCOMPARE(spy.count(), selects);
    QCOMPARE(window_->escapes, 0);
}

void TestColorBox::upAndDownChangeTheEntry()
{
    TColorBox& box = *window_->box;
    QSignalSpy selects(&box, &TColorBox::Select);
    QTest::keyClick(&box, Qt::Key_Down);
    QCOMPARE(box.Selected(), clMaroon);
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);  // already the first
    QCOMPARE(box.Selected(), clBlack);
    // Three keys but two changes: down to row 1, up to row 0, and an Up that has nowhere to go.
    QCOMPARE(selects.count(), 2);
}

void TestColorBox::openListIsBelowTheBoxAsWideAsItShowingEight()
{
    TColorBox& box = *window_->box;
    // Some styles lay the list over the box so that the current entry covers it. With row 9
    // current, such a list would start well above the box and fail the check on its top edge.
    box.SetSelected(clRed);
    box.showPopup();
    QAbstractItemView* list = box.view();
    QTRY_VERIFY(list->isVisible());
    // The list sits inside a separate top-level window, and it is that window's width the user
    // sees.
    QWidget* popup = list->window();
    QCOMPARE(popup->width(), box.width());
    // The box's last pixel row is the limit, y = 21 for a height of 22, so the two may share one
    // row of pixels.
    QVERIFY(popup->geometry().top() >= box.mapToGlobal(QPoint(0, box.height() - 1)).y());
    QCOMPARE(list->sizeHintForRow(0), TColorBox::ItemHeight);
    // Whole-number division leaves room for a few spare pixels below the eighth row.
    QCOMPARE(list->viewport()->height() / TColorBox::ItemHeight, 8);
    QVERIFY(list->verticalScrollBar()->isVisible());
    box.hidePopup();
}

void TestColorBox::clickInOpenListSelects()
{
#ifdef Q_OS_WIN
    // Cross-built and run under Wine, the open list takes QTest's press (the
    // entry becomes current) but not its release; the Linux run covers it.
    QSKIP("under Wine the open list does not take QTest's mouse release");
#endif
    TColorBox& box = *window_->box;
    QSignalSpy selects(&box, &TColorBox::Select);
    box.showPopup();
    QAbstractItemView* list = box.view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex red = box.model()->index(9, 0);
    // Row 9 lies outside the eight visible rows, so without scrolling its rectangle would be
    // outside the viewport and the click would miss.
    list->scrollTo(red);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(red).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box.Selected(), clRed);
    QCOMPARE(selects.count(), 1);
}

// The list is opened twice, closed first by Esc and then by Enter. The Esc at the end, with the
// list closed, shows that the shortcut does work, without which the zero counts before it would
// prove little.
void TestColorBox::escapeAndEnterWithListOpenCloseOnlyTheList()
{
    TColorBox& box = *window_->box;
    QSignalSpy selects(&box, &TColorBox::Select);
    box.showPopup();
    QAbstractItemView* list = box.view();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClick(list, Qt::Key_Escape);
    QTRY_VERIFY(!list->isVisible());
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->escapes, 0);

    // In the open list typing and Up/Down change the entry at once, each
    // change one Select; Enter closes the list and changes nothing more.
    box.showPopup();
    QTRY_VERIFY(list->isVisible());
    QTest::keyClicks(list, QStringLiteral("clw"));
    QCOMPARE(box.Selected(), clWhite);
    // The box was still on clBlack, so "c" and "cl" changed nothing and only the "w" gave a
    // Select.
    QCOMPARE(selects.count(), 1);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(box.Selected(), clMoneyGreen);
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(box.Selected(), clWhite);
    QCOMPARE(selects.count(), 3);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(box.Selected(), clWhite);
    QCOMPARE(selects.count(), 3);
    QCOMPARE(window_->escapes, 0);

    // With the list closed, Esc is the window's.
    QTest::keyClick(&box, Qt::Key_Escape);
    QCOMPARE(window_->escapes, 1);
}

void TestColorBox::swatchShowsTheColourResolvedWhenDrawn()
{
    TColorBox& box = *window_->box;
    // A style may draw a focused box differently, so the focus is taken away before a pixel is
    // read.
    box.clearFocus();
    box.SetSelected(clRed);
    QCOMPARE(box.grab().toImage().pixelColor(SwatchCentre(box)), QColor(Qt::red));

    box.SetSelected(clBtnFace);
#ifdef Q_OS_WIN
    // The user's colour settings give it, not Qt's palette.
    QCOMPARE(box.grab().toImage().pixelColor(SwatchCentre(box)), ResolveColor(clBtnFace));
#else
    QPalette palette = QApplication::palette();
    const QColor marker(0x20, 0xA0, 0x40);
    palette.setColor(QPalette::Button, marker);
    // The palette changes after the entry was selected, and the box is not touched again. A colour
    // worked out and stored at selection would still show the old one.
    QApplication::setPalette(palette);
    QCOMPARE(box.grab().toImage().pixelColor(SwatchCentre(box)), marker);
#endif
}

// The entry's words come first to a reader, in the list and in the closed
// box's description; the entry still shows its name alone, and an entry
// without words is heard by its name.
void TestColorBox::readerHearsTheWordsBeforeTheName()
{
    TColorBox& box = *window_->box;
    // Only clWhite gets words here; the empty string for the others covers the entry heard by its
    // name alone.
    box.SetColorWords(
        [](TColor color) { return color == clWhite ? QStringLiteral("fehér") : QString(); });
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(box.view());
    QVERIFY(list);
    // The list has one column, so a child's index is its row. Qt keeps these interfaces, and
    // nothing here deletes them.
    const auto heard = [&](int row) { return list->child(row)->text(QAccessible::Name); };
    const int white = box.findText(QStringLiteral("clWhite"));
    QCOMPARE(heard(white), QStringLiteral("fehér, clWhite"));
    QCOMPARE(box.itemText(white), QStringLiteral("clWhite"));
    QCOMPARE(heard(0), QStringLiteral("clBlack"));
    QCOMPARE(box.accessibleDescription(), QStringLiteral("clBlack"));
    box.SetSelected(clWhite);
    // The description must follow a change made by the program too, although such a change gives
    // no Select.
    QCOMPARE(box.accessibleDescription(), QStringLiteral("fehér, clWhite"));
    QCOMPARE(box.currentText(), QStringLiteral("clWhite"));
}

FAJL_TEST_MAIN(TestColorBox)
#include "tst_color_box.moc"
