// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "SpinEdit.h"
#include "TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <climits>
#include <memory>

namespace {

// A window that counts the keys that reach it and its Esc shortcut, with a
// spin edit set up as the settings frame uses it and a button to leave to.
class Window : public QWidget {
public:
    // The member initialisers below have already built the children when this body runs. The
    // bounds 8 to 16 and the starting value 8 are what the expected numbers in the tests rest on.
    Window()
    {
        resize(200, 100);
        spin->setGeometry(10, 10, 42, 26);
        spin->SetMinValue(8);
        spin->SetMaxValue(16);
        spin->SetValue(8);
        other->setGeometry(80, 10, 80, 25);
        // A shortcut works for the whole window by default, so Esc in a child widget sets it off
        // too, unless the focused widget claims the key first.
        auto* cancel = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        QObject::connect(cancel, &QShortcut::activated, this, [this] { ++escapes; });
    }

    TSpinEdit* spin = new TSpinEdit(this);
    QPushButton* other = new QPushButton(QStringLiteral("other"), this);
    int escapes = 0;
    int keysReachingWindow = 0;

protected:
    // Qt hands a key press that a child ignores on to its parent, so this counts the keys the
    // focused child did not take.
    void keyPressEvent(QKeyEvent*) override { ++keysReachingWindow; }
};

// Types each character as a key press, letters outside ASCII included.
void Type(QWidget* widget, const QString& text)
{
    // The char form of keyClick() covers ASCII only. A letter such as é (U+00E9) is sent as an
    // event that carries its text, with no key code of its own.
    for (QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

}  // namespace

// Qt Test calls init() and cleanup() around each test, and around each row where a _data slot
// supplies rows, so no typed text or count carries over. With Q_OBJECT in a .cpp file, the moc
// output has to be included at the end.
class TestSpinEdit : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void valueOfTextThatSpellsNoNumberIsTheMinimum();
    void typing_data();
    void typing();
    void pasteIsNotFiltered();

    void noChangeAtStartOrForTheSameText();
    void boundsApplyOnlyWhenFocusLeaves_data();
    void boundsApplyOnlyWhenFocusLeaves();
    void upAndDownKeysStepWithinBounds();
    void arrowButtonStepsAndTakesFocus();
    void heldArrowRepeats();
    void escapeAndEnterStayInTheField();

private:
    void FocusField();
    std::unique_ptr<Window> window_;
};

void TestSpinEdit::init()
{
    window_ = std::make_unique<Window>();
    window_->show();
    window_->activateWindow();
    // Keyboard focus exists only in an active window. Without this wait the focus checks and key
    // presses could come too early.
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
}

void TestSpinEdit::cleanup()
{
    window_.reset();
    // typing() changes the default locale for the whole process. Put back here, it cannot change
    // which separator a later row accepts.
    QLocale::setDefault(QLocale::c());
}

void TestSpinEdit::FocusField()
{
    // The focus is given to the field but lands on the spin edit. hasFocus() is also true for a
    // widget whose focus proxy holds the focus, so both checks below can hold at once.
    window_->spin->Field()->setFocus(Qt::TabFocusReason);
    // The spin edit holds the focus and gets the keys; its field shows it.
    QCOMPARE(QApplication::focusWidget(), window_->spin);
    QVERIFY(window_->spin->Field()->hasFocus());
}

void TestSpinEdit::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // In rows that are not valid the 0 is only a filler, as parse() compares the value only after
    // a successful parse.
    QTest::addColumn<int>("value");

    QTest::newRow("plain") << "12" << true << 12;
    QTest::newRow("leading spaces and plus") << "  +12" << true << 12;
    QTest::newRow("minus") << "-5" << true << -5;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("leading zeros") << "0008" << true << 8;
    QTest::newRow("largest") << "2147483647" << true << INT_MAX;
    QTest::newRow("smallest") << "-2147483648" << true << INT_MIN;
    // Decimal text must fit a signed int. The same magnitude written as $80000000 is accepted
    // below, because hex fills the 32 bits directly.
    QTest::newRow("one past largest") << "2147483648" << false << 0;
    QTest::newRow("one past smallest") << "-2147483649" << false << 0;
    QTest::newRow("far too long") << "99999999999999999999999" << false << 0;
    QTest::newRow("dollar hex") << "$10" << true << 16;
    QTest::newRow("x hex") << "x1f" << true << 31;
    QTest::newRow("X hex") << "XFF" << true << 255;
    QTest::newRow("0x hex") << "0x7fffffff" << true << INT_MAX;
    QTest::newRow("0X hex") << "0XA" << true << 10;
    // Hex digits give a 32-bit pattern that is read as signed: 0xFFFFFFFF is 4294967295, less
    // 4294967296 makes -1.
    QTest::newRow("eight Fs read as minus one") << "$FFFFFFFF" << true << -1;
    QTest::newRow("top bit reads negative") << "$80000000" << true << INT_MIN;
    QTest::newRow("negated hex") << "-$1" << true << -1;
    QTest::newRow("negated minus one") << "-$FFFFFFFF" << true << 1;
    // Negation stays within 32 bits: 0 minus 0x80000000 wraps to 0x80000000 again, which is
    // INT_MIN.
    QTest::newRow("negated smallest stays") << "-$80000000" << true << INT_MIN;
    QTest::newRow("spaces then signed hex") << "  +0x10" << true << 16;
    // The limit is on the value, not on the number of digits: ten digits pass here, while nine
    // fail in the next row because they need a 33rd bit.
    QTest::newRow("hex leading zeros") << "$0000000001" << true << 1;
    QTest::newRow("hex past 32 bits") << "$100000000" << false << 0;
    QTest::newRow("hex mark alone") << "$" << false << 0;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("hex digit outside") << "$1G" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("spaces only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("two signs") << "+-1" << false << 0;
    QTest::newRow("trailing space") << "12 " << false << 0;
    QTest::newRow("space after sign") << "- 1" << false << 0;
    QTest::newRow("decimal separator") << "1.5" << false << 0;
    QTest::newRow("decimal comma") << "1,5" << false << 0;
    QTest::newRow("tab before") << "\t1" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    // The x may follow a single zero only; with two, the text is read as decimal and stops being a
    // number at the x.
    QTest::newRow("hex after decimal zero") << "00x1" << false << 0;
    // QChar::isDigit() accepts these digits, so a parser built on that test would fail this row.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("١٢") << false << 0;
}

void TestSpinEdit::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    // The optional keeps a failed parse apart from a valid zero, such as the one "-0" gives.
    const std::optional<int> parsed = ParseSpinText(text);
    QCOMPARE(parsed.has_value(), valid);
    if (valid) {
        QCOMPARE(*parsed, value);
    }
}

void TestSpinEdit::valueOfTextThatSpellsNoNumberIsTheMinimum()
{
    TSpinEdit* spin = window_->spin;
    // Empty text, letters, a trailing space and a number one past INT_MAX all fail to parse, so
    // each reads as the window's minimum, 8.
    for (const char* text : {"", "abc", "12 ", "2147483648"}) {
        spin->SetText(QString::fromLatin1(text));
        QCOMPARE(spin->Value(), 8);
    }
    spin->SetText(QStringLiteral("$FFFFFFFF"));
    QCOMPARE(spin->Value(), -1);  // a number, though out of bounds
}

void TestSpinEdit::typing_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("digits") << "C"
                            << "1234567890"
                            << "1234567890";
    QTest::newRow("signs") << "C"
                           << "+-+"
                           << "+-+";
    // Typing is stricter than parsing: "$10" and "x1f" are valid text, yet their marks and letters
    // cannot be typed. Hex gets in through SetText().
    QTest::newRow("letters dropped") << "C"
                                     << "1a2Z$x"
                                     << "12";
    QTest::newRow("space dropped") << "C"
                                   << " 1 2"
                                   << "12";
    QTest::newRow("point where it separates") << "C"
                                              << "1.5,0"
                                              << "1.50";
    QTest::newRow("comma where it separates") << "hu_HU"
                                              << "1.5,0"
                                              << "15,0";
    QTest::newRow("other symbols dropped") << "C"
                                           << "#*/=_()"
                                           << "";
    QTest::newRow("non-ASCII dropped") << "C" << QString::fromUtf8("1é2ő") << "12";
}

void TestSpinEdit::typing()
{
    QFETCH(QString, locale);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    // The spin edit was built in init() under the earlier default, so the hu_HU row passes only if
    // the separator is looked up after that.
    QLocale::setDefault(QLocale(locale));
    // Without this the window's initial "8" would stand in front of the typed keys.
    window_->spin->SetText(QString());
    FocusField();
    Type(window_->spin, keys);
    QCOMPARE(window_->spin->Text(), text);
}

void TestSpinEdit::pasteIsNotFiltered()
{
    QApplication::clipboard()->setText(QStringLiteral("ab c"));
    FocusField();
    QLineEdit* field = window_->spin->Field();
    // With the old "8" selected, the paste replaces it, and the text becomes exactly what the
    // clipboard holds.
    field->selectAll();
    QTest::keyClick(window_->spin, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window_->spin->Text(), QStringLiteral("ab c"));
    QCOMPARE(window_->spin->Value(), 8);

    // Control keys still work after that.
    QTest::keyClick(window_->spin, Qt::Key_Backspace);
    QCOMPARE(window_->spin->Text(), QStringLiteral("ab "));
}

void TestSpinEdit::noChangeAtStartOrForTheSameText()
{
    // Set up like a layout does: bounds first, then the value.
    QWidget host;
    auto* spin = new TSpinEdit(&host);
    QSignalSpy changes(spin, &TSpinEdit::Change);
    spin->SetMinValue(8);
    spin->SetMaxValue(16);
    QCOMPARE(changes.count(), 0);
    // Setting the bounds does not touch the text: "0" stays although it is below the new minimum
    // of 8.
    QCOMPARE(spin->Text(), QStringLiteral("0"));
    spin->SetValue(8);
    QCOMPARE(changes.count(), 1);
    spin->SetValue(8);
    spin->SetText(QStringLiteral("8"));
    QCOMPARE(changes.count(), 1);
    // Change goes by the text, not the number: "08" still reads as 8 but counts as a change.
    spin->SetText(QStringLiteral("08"));
    QCOMPARE(changes.count(), 2);
}

void TestSpinEdit::boundsApplyOnlyWhenFocusLeaves_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("valueWhileFocused");
    QTest::addColumn<QString>("textAfterLeaving");

    QTest::newRow("above") << "20" << 20 << "16";
    QTest::newRow("below") << "3" << 3 << "8";
    QTest::newRow("negative") << "-5" << -5 << "8";
    QTest::newRow("within") << "12" << 12 << "12";
    QTest::newRow("upper bound") << "16" << 16 << "16";
    QTest::newRow("empty reads as minimum, stays empty") << "" << 8 << "";
    QTest::newRow("no number reads as minimum, stays") << "+" << 8 << "+";
}

void TestSpinEdit::boundsApplyOnlyWhenFocusLeaves()
{
    QFETCH(QString, typed);
    QFETCH(int, valueWhileFocused);
    QFETCH(QString, textAfterLeaving);

    TSpinEdit* spin = window_->spin;
    FocusField();
    QSignalSpy changes(spin, &TSpinEdit::Change);
    spin->Field()->selectAll();
    QTest::keyClick(spin, Qt::Key_Backspace);
    QTest::keyClicks(spin, typed);
    const int typedChanges = changes.count();
    // For "20" that is 3: one for clearing the "8", then one for each digit. The empty row has the
    // clearing alone.
    QCOMPARE(typedChanges, 1 + int(typed.size()));  // the clearing, then each key
    QCOMPARE(spin->Value(), valueWhileFocused);
    QCOMPARE(spin->Text(), typed);

    window_->other->setFocus(Qt::TabFocusReason);
    QCOMPARE(spin->Text(), textAfterLeaving);
    // Leaving adds a change only if it rewrites the text: "20" becomes "16" for a fourth one,
    // while "12" stays at three.
    QCOMPARE(changes.count(), typedChanges + (textAfterLeaving == typed ? 0 : 1));
}

void TestSpinEdit::upAndDownKeysStepWithinBounds()
{
    TSpinEdit* spin = window_->spin;
    FocusField();
    QSignalSpy changes(spin, &TSpinEdit::Change);
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(spin, Qt::Key_Up);
    }
    QCOMPARE(spin->Text(), QStringLiteral("16"));
    QCOMPARE(changes.count(), 8);  // 9 to 16, then nothing changes

    spin->SetText(QStringLiteral("20"));
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->Text(), QStringLiteral("16"));  // 19 held within the bounds

    spin->SetText(QString());
    QTest::keyClick(spin, Qt::Key_Up);
    QCOMPARE(spin->Text(), QStringLiteral("9"));  // empty reads as 8

    spin->SetText(QStringLiteral("8"));
    // The SetText() calls above are recorded too, so the spy is emptied to count the Down key
    // alone.
    changes.clear();
    QTest::keyClick(spin, Qt::Key_Down);
    QCOMPARE(spin->Text(), QStringLiteral("8"));
    QCOMPARE(changes.count(), 0);
    // The arrow keys are taken even when a step at a bound changes nothing; none is passed on to
    // the window.
    QCOMPARE(window_->keysReachingWindow, 0);
}

void TestSpinEdit::arrowButtonStepsAndTakesFocus()
{
    TSpinEdit* spin = window_->spin;
    // The focus starts elsewhere, so that the click itself has to bring it to the field.
    window_->other->setFocus(Qt::TabFocusReason);
    QSignalSpy changes(spin, &TSpinEdit::Change);

    QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
    QVERIFY(spin->Field()->hasFocus());
    QCOMPARE(spin->Text(), QStringLiteral("9"));
    QCOMPARE(changes.count(), 1);

    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
    QCOMPARE(spin->Text(), QStringLiteral("8"));
    // From 9 the first click gives 8 and the second is held at the minimum, so together with the
    // Up click there are two changes, not three.
    QCOMPARE(changes.count(), 2);
}

void TestSpinEdit::heldArrowRepeats()
{
    // Steps at 0, 400, 500, ... 1000 ms: at most 8 in a second. A loaded
    // machine may deliver fewer, but a held arrow must repeat.
    TSpinEdit* spin = window_->spin;
    // With the maximum left at 16, a repeat that ran too fast would stop after 8 steps and still
    // pass the upper limit below.
    spin->SetMaxValue(100);
    QTest::mousePress(spin->UpButton(), Qt::LeftButton);
    QTest::qWait(1000);
    QTest::mouseRelease(spin->UpButton(), Qt::LeftButton);
    const int steps = spin->Value() - 8;
    QVERIFY2(steps >= 2 && steps <= 8, qPrintable(QString::number(steps)));
    // This is longer than two repeat intervals of 100 ms, so a repeat that went on after the
    // release would show in the value.
    QTest::qWait(250);
    QCOMPARE(spin->Value() - 8, steps);
}

void TestSpinEdit::escapeAndEnterStayInTheField()
{
    TSpinEdit* spin = window_->spin;
    FocusField();
    QSignalSpy changes(spin, &TSpinEdit::Change);
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(spin, key);
    }
    QCOMPARE(window_->escapes, 0);
    QCOMPARE(window_->keysReachingWindow, 0);
    QCOMPARE(spin->Text(), QStringLiteral("8"));
    QCOMPARE(changes.count(), 0);

    // The same Esc elsewhere does reach the window.
    window_->other->setFocus(Qt::TabFocusReason);
    // The button does not claim Esc. That the shortcut fires here shows it was live, which gives
    // the zero counted above its meaning.
    QTest::keyClick(window_->other, Qt::Key_Escape);
    QCOMPARE(window_->escapes, 1);
}

FAJL_TEST_MAIN(TestSpinEdit)
#include "tst_spin_edit.moc"
