// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Colors.h"
#include "ControlColor.h"
#include "TestMain.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace {

// A window with a frame and a label that take its colour, and a list, a
// button and an edit field that keep their own.
struct Window : QWidget {
    Window()
    {
        resize(320, 200);
        frame->setGeometry(10, 10, 140, 100);
        label->setGeometry(10, 30, 100, 20);
        list->setGeometry(160, 10, 140, 100);
        list->addItem(QStringLiteral("1 line"));
        button->setGeometry(10, 130, 80, 25);
        edit->setGeometry(100, 130, 80, 25);
    }
    QGroupBox* frame = new QGroupBox(QStringLiteral("Frame"), this);
    QLabel* label = new QLabel(QStringLiteral("Label"), frame);
    QListWidget* list = new QListWidget(this);
    QPushButton* button = new QPushButton(QStringLiteral("Button"), this);
    QLineEdit* edit = new QLineEdit(QStringLiteral("8"), this);
};

// Fusion shades a frame's inside a little.
bool NearlyRed(const QColor& c)
{
    return c.red() >= 0xF0 && c.green() <= 0x10 && c.blue() <= 0x10;
}

// A control's face, without the rounded corners where its parent shows.
QImage Face(const QImage& image, const QWidget* window, const QWidget* child)
{
    return image.copy(QRect(child->mapTo(window, QPoint()), child->size()).adjusted(3, 3, -3, -3));
}

}  // namespace

class TestControlColor : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::setPalette(QPalette()); }
    void windowColourReachesFrameAndLabelsOnly();
    void listColourFillsItsItemFace();
    void systemColourFollowsPaletteChange();
    void fixedTextReadableOnItsFieldsOwnPalette();
};

void TestControlColor::windowColourReachesFrameAndLabelsOnly()
{
    Window window;
    window.show();
    const QImage before = window.grab().toImage();
    SetWindowColor(&window, clRed);
    const QImage after = window.grab().toImage();

    QCOMPARE(after.pixelColor(2, 2), QColor(Qt::red));
    QVERIFY(NearlyRed(after.pixelColor(window.frame->geometry().center())));
    const QPoint besideLabelText = window.label->mapTo(&window, QPoint(95, 2));
    QVERIFY(NearlyRed(after.pixelColor(besideLabelText)));
    for (QWidget* own : {static_cast<QWidget*>(window.list), static_cast<QWidget*>(window.button),
                         static_cast<QWidget*>(window.edit)}) {
        QVERIFY2(Face(after, &window, own) == Face(before, &window, own),
                 own->metaObject()->className());
    }
}

void TestControlColor::listColourFillsItsItemFace()
{
    Window window;
    window.show();
    const QImage before = window.grab().toImage();
    SetListColor(window.list, clYellow);
    SetListColor(window.list, clAqua);  // the last one counts
    const QImage after = window.grab().toImage();

    const QPoint inside = window.list->geometry().bottomRight() - QPoint(10, 10);
    QCOMPARE(after.pixelColor(inside), QColor(Qt::cyan));
    QCOMPARE(after.pixelColor(2, 2), before.pixelColor(2, 2));
    QVERIFY(Face(after, &window, window.button) == Face(before, &window, window.button));
}

void TestControlColor::systemColourFollowsPaletteChange()
{
#ifdef Q_OS_WIN
    QSKIP("on Windows the system colours come from the user's colour settings, not from Qt's "
          "palette (tst_colors checks them)");
#endif
    Window window;
    window.show();
    SetWindowColor(&window, clBtnFace);
    SetListColor(window.list, clInfoBk);
    SetTextColor(window.label, clWindowText);
    window.grab();
    QPalette palette = QApplication::palette();
    const QColor face(0x30, 0x60, 0x90);
    const QColor info(0x90, 0x60, 0x30);
    const QColor text(0xe0, 0xd0, 0x40);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ToolTipBase, info);
    palette.setColor(QPalette::Text, text);
    QApplication::setPalette(palette);

    const QImage after = window.grab().toImage();
    QCOMPARE(after.pixelColor(2, 2), face);
    QCOMPARE(after.pixelColor(window.list->geometry().bottomRight() - QPoint(10, 10)), info);
    QCOMPARE(window.label->palette().color(QPalette::WindowText), text);
    QCOMPARE(window.label->palette().color(QPalette::Inactive, QPalette::WindowText), text);
}

// A theme may give edit fields a face of their own (Qt 6.8's GTK theme draws
// them a shade lighter than the window). The palette a field gets for its
// class is only its own once it is polished, which is after the window's
// fixed text colour was chosen.
void TestControlColor::fixedTextReadableOnItsFieldsOwnPalette()
{
    QPalette dark;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        dark.setColor(role, QColor(0x32, 0x32, 0x32));
    }
    QApplication::setPalette(dark);
    QPalette field = dark;
    field.setColor(QPalette::Base, QColor(0x35, 0x35, 0x35));
    QApplication::setPalette(field, "QLineEdit");
    // Qt has no way to take a class's palette back: the application's own
    // stands in for it again afterwards.
    const auto restore = qScopeGuard([] {
        QApplication::setPalette(QPalette());
        QApplication::setPalette(QApplication::palette(), "QLineEdit");
    });

    Window window;
    QPalette maroon = window.frame->palette();
    maroon.setColor(QPalette::Text, QColor(0x80, 0, 0));
    window.frame->setPalette(maroon);
    auto* edit = new QLineEdit(QStringLiteral("8"), window.frame);
    KeepTextReadable(window.frame);

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor drawnOn = edit->palette().color(QPalette::Active, QPalette::Base);
    QCOMPARE(drawnOn, QColor(0x35, 0x35, 0x35));
    const QColor text = edit->palette().color(QPalette::Active, QPalette::Text);
    QVERIFY2(ContrastRatio(text, drawnOn) >= ReadableContrast,
             qPrintable(QStringLiteral("%1 on %2").arg(text.name(), drawnOn.name())));
}

FAJL_TEST_MAIN(TestControlColor)
#include "tst_control_color.moc"
