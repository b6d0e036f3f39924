// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Buttons click from the keyboard only while focused; the cancel button
// takes Esc for its window unless the focused control keeps Esc.
#include "Button.h"
#include "TestMain.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A control that keeps Esc for itself, as a spin edit does.
class EscKeepingEdit : public QLineEdit {
protected:
    // Qt sends ShortcutOverride to the focused control before it tries shortcuts. Accepting it
    // makes Esc arrive as an ordinary key press, so no window shortcut fires. Modifiers are not
    // looked at, so Shift+Esc is kept as well.
    bool event(QEvent* event) override
    {
        // The type has to be tested before the cast, as only key events may be read as a
        // QKeyEvent.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};

// The widget must stay the first member: members are initialised in the order declared, and the
// ones below take its address as their parent. It deletes its children when it goes, so the raw
// pointers need no delete.
struct Window {
    QWidget widget;
    TButton* button = new TButton(&widget);
    TBitBtn* cancel = new TBitBtn(&widget);
    QLineEdit* edit = new QLineEdit(&widget);
    // This one starts without a parent; adding it to the layout below makes it a child of the
    // widget, which then owns it.
    EscKeepingEdit* keeper = new EscKeepingEdit;

    Window()
    {
        auto* layout = new QVBoxLayout(&widget);
        layout->addWidget(button);
        layout->addWidget(cancel);
        layout->addWidget(edit);
        layout->addWidget(keeper);
        // escClicksCancel depends on this kind being set; the other button stays a plain one.
        cancel->SetKind(TBitBtn::bkCancel);
        widget.show();
        // This only asks for activation, which comes later, so the tests wait with
        // qWaitForWindowActive before they set the focus and send keys.
        widget.activateWindow();
    }
};

}  // namespace

// Keys are sent to the window's handle and not to a control, so Qt's own focus and shortcut
// handling decides who gets them. Clicks are counted with a QSignalSpy made just before the key is
// sent.
class TestButtons : public QObject {
    Q_OBJECT
private slots:
    void keysOnFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("clicks");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << true;
        // The keypad's Enter arrives with KeypadModifier set, so a plain test for "no modifiers"
        // would wrongly turn it down, while Ctrl+Enter must be turned down.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("letter") << int(Qt::Key_A) << 0 << false;
    }
    void keysOnFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, clicks);
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.widget));
        window.button->setFocus();
        QSignalSpy clicked(window.button, &QAbstractButton::clicked);
        QTest::keyClick(window.widget.windowHandle(), static_cast<Qt::Key>(key),
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        // Press and release together must make exactly one click, so a button that acted on both
        // would fail with 2.
        QCOMPARE(clicked.count(), clicks ? 1 : 0);
    }

    void enterElsewhereClicksNoButton()
    {
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.widget));
        window.edit->setFocus();
        QSignalSpy clicked(window.button, &QAbstractButton::clicked);
        QSignalSpy cancelled(window.cancel, &QAbstractButton::clicked);
        QTest::keyClick(window.widget.windowHandle(), Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(cancelled.count(), 0);
        // In a QDialog a default button takes Enter from other controls. This window is a plain
        // QWidget and would not show that, so the flag is checked directly.
        QVERIFY(!window.button->isDefault() && !window.cancel->isDefault());
    }

    void escClicksCancel_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("clicks");
        // Only bare Esc clicks, and only when the focused control does not keep it. The inactive
        // rows below expect the same answers as the active ones.
        QTest::newRow("on a button") << "button" << 0 << true << true;
        QTest::newRow("on the cancel button") << "cancel" << 0 << true << true;
        QTest::newRow("on an edit that does not keep Esc") << "edit" << 0 << true << true;
        QTest::newRow("on a control that keeps Esc") << "keeper" << 0 << true << false;
        QTest::newRow("with Shift") << "button" << int(Qt::ShiftModifier) << true << false;
        QTest::newRow("with Ctrl") << "button" << int(Qt::ControlModifier) << true << false;
        QTest::newRow("with Alt") << "button" << int(Qt::AltModifier) << true << false;
        // Without a window manager the window may get keys while Qt does
        // not count it active; window shortcuts never fire then.
        QTest::newRow("inactive, on a button") << "button" << 0 << false << true;
        QTest::newRow("inactive, on an edit") << "edit" << 0 << false << true;
        QTest::newRow("inactive, on a control that keeps Esc") << "keeper" << 0 << false << false;
        QTest::newRow("inactive, with Shift")
            << "button" << int(Qt::ShiftModifier) << false << false;
    }
    void escClicksCancel()
    {
        QFETCH(QString, focus);
        QFETCH(int, modifiers);
        QFETCH(bool, active);
        QFETCH(bool, clicks);
        Window window;
        QVERIFY(QTest::qWaitForWindowActive(&window.widget));
        // Declared outside the condition so that it lives, and stays the active window, until the
        // key has been sent.
        QWidget other;
        if (!active) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        }
        // The casts give the branches one common type, which the conditional operator needs. A
        // name that matches none of the three falls through to the keeper.
        QWidget* target = focus == "button"   ? static_cast<QWidget*>(window.button)
                          : focus == "cancel" ? static_cast<QWidget*>(window.cancel)
                          : focus == "edit"   ? static_cast<QWidget*>(window.edit)
                                              : static_cast<QWidget*>(window.keeper);
        // In the inactive rows the window only remembers this as its focus control; the key sent
        // to its handle still has to find it.
        target->setFocus();
        QSignalSpy cancelled(window.cancel, &QAbstractButton::clicked);
        QTest::keyClick(window.widget.windowHandle(), Qt::Key_Escape,
                        static_cast<Qt::KeyboardModifiers>(modifiers));
        QCOMPARE(cancelled.count(), clicks ? 1 : 0);
    }

    void cancelShowsTheStyleGlyph()
    {
        TBitBtn button;
        QVERIFY(button.icon().isNull());
        button.SetKind(TBitBtn::bkCancel);
        QVERIFY(!button.icon().isNull());
        // QIcon has no comparison of its own, so both icons are drawn at the same size, 16, and
        // compared as images.
        const QImage shown = button.icon().pixmap(16).toImage();
        const QImage standard =
            button.style()->standardIcon(QStyle::SP_DialogCancelButton).pixmap(16).toImage();
        QCOMPARE(shown, standard);
    }
};

FAJL_TEST_MAIN(TestButtons)
#include "tst_buttons.moc"
