// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told of our list box and spin edit: the list as
// items made on demand with their selection and focus, and the spin edit's
// name, value, bounds and text. The events need a platform with an
// accessibility bridge; the end-to-end tests read them through AT-SPI and
// hear them from a screen reader.
#include "Label.h"
#include "LineDecoding.h"
#include "ListBox.h"
#include "SpinEdit.h"
#include "TestMain.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QLineEdit>
#include <QTest>

#include <string>

namespace {

QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

}  // namespace

class TestAccessible : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { SetAnsiCodePage(Windows1250); }

    void listIsItsLines_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("name");
        QTest::newRow("ascii") << 0 << "1 Alma";
        QTest::newRow("windows-1250") << 1 << QStringLiteral("2 Árvíztűrő");
        QTest::newRow("utf-8") << 2 << QStringLiteral("1 tükörfúrógép");
        QTest::newRow("the last of many") << 99'999 << "x";
    }
    void listIsItsLines()
    {
        QFETCH(int, row);
        QFETCH(QString, name);
        TListBox box;
        box.Items().Append("1 Alma");
        box.Items().Append("2 \xc1rv\xedzt\xfbr\xf5");
        box.Items().Append("1 t\xc3\xbck\xc3\xb6rf\xc3\xbar\xc3\xb3g\xc3\xa9p");
        for (int i = 3; i < 100'000; ++i) {
            box.Items().Append("x");
        }

        QAccessibleInterface* list = Accessible(&box);
        QCOMPARE(list->role(), QAccessible::List);
        QCOMPARE(list->childCount(), 100'000);
        QAccessibleInterface* item = list->child(row);
        QVERIFY(item);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), name);
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), row);
        QCOMPARE(list->child(row), item);  // asked again, the same item
        QVERIFY(!list->child(100'000));
        QVERIFY(!list->child(-1));
    }

    void selectionAndFocusReachTheItems()
    {
        TListBox box;
        box.resize(169, 100);
        for (int i = 0; i < 50; ++i) {
            box.Items().Append("line " + std::to_string(i));
        }
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        box.setFocus();
        box.SetItemIndex(30);
        QAccessibleInterface* list = Accessible(&box);
        QVERIFY(list->child(30)->state().selected);
        QVERIFY(list->child(30)->state().focused);
        QVERIFY(!list->child(29)->state().selected);
        QVERIFY(!list->child(29)->state().focused);
        QCOMPARE(list->focusChild(), list->child(30));
        QVERIFY(!list->child(30)->state().offscreen);
        QVERIFY(list->child(0)->state().offscreen);
    }

    // One spin button, as Qt's own spin box: it holds the focus, is named
    // by its label, serves the field's text, and has no children. It is
    // editable, so a reader reads its text anew at each change; the field,
    // which tells of its own caret and text, never calls itself focused, or
    // a reader would follow it and miss the values.
    void spinEditIsOneSpinButtonNamedByItsLabel()
    {
        QWidget window;
        auto* label = new TLabel(&window);
        label->setText(QStringLiteral("1.Lista betűmérete:"));
        auto* spinEdit = new TSpinEdit(&window);
        spinEdit->setGeometry(120, 0, 42, 26);
        spinEdit->SetMinValue(8);
        spinEdit->SetMaxValue(16);
        spinEdit->SetValue(9);
        label->SetFocusControl(spinEdit);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        spinEdit->Field()->setFocus(Qt::TabFocusReason);

        QAccessibleInterface* spin = Accessible(spinEdit);
        QCOMPARE(spin->role(), QAccessible::SpinBox);
        QCOMPARE(spin->text(QAccessible::Name), label->text());
        QVERIFY(spin->state().focused);
        QVERIFY(spin->state().editable);
        QCOMPARE(spin->childCount(), 0);
        QAccessibleInterface* field = Accessible(spinEdit->Field());
        QVERIFY(!field->state().focused);
        QVERIFY(field->state().editable);
        QAccessibleValueInterface* value = spin->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 9);
        QCOMPARE(value->minimumValue().toInt(), 8);
        QCOMPARE(value->maximumValue().toInt(), 16);
        QAccessibleTextInterface* text = spin->textInterface();
        QVERIFY(text);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("9"));
        const QRect digit = text->characterRect(0);
        QVERIFY2(QRect(spinEdit->Field()->mapToGlobal(QPoint()), spinEdit->Field()->size())
                     .contains(digit),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(digit.x())
                                .arg(digit.y())
                                .arg(digit.width())
                                .arg(digit.height())));
        QCOMPARE(text->offsetAtPoint(digit.center()), 0);
        value->setCurrentValue(12);
        QCOMPARE(spinEdit->Text(), QStringLiteral("12"));
        QCOMPARE(text->text(0, -1), QStringLiteral("12"));
        spin->editableTextInterface()->replaceText(1, 2, QStringLiteral("4"));
        QCOMPARE(spinEdit->Value(), 14);
    }
};

FAJL_TEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
