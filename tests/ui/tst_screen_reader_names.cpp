// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader reads of the window, as Qt hands it to the system:
// an element per control for UI Automation on Windows and for AT-SPI on
// Linux. Each control is named by its caption, the save buttons say which
// list goes to which file, the colour boxes tell their colour and offer
// their entries, and the size boxes read their value.
#include "CommandLine.h"
#include "WindowTest.h"

#include <QAccessible>
#include <QComboBox>
#include <QTest>

namespace {

QAccessibleInterface* Accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// The name a screen reader speaks. UI Automation reads the element's name
// alone, and Qt names a Windows combo box by its label; on Linux the box's
// name is its text, and AT-SPI's readers take the label from the relation.
QString SpokenName(QAccessibleInterface* control)
{
#ifndef Q_OS_WIN
    const auto labels = control->relations(QAccessible::Label);
    if (!labels.isEmpty()) {
        return labels.first().first->text(QAccessible::Name);
    }
#endif
    return control->text(QAccessible::Name);
}

}  // namespace

class TestScreenReaderNames : public QObject {
    Q_OBJECT
private:
    ScratchWindow window_;

private slots:
    void init() { window_.Start(); }
    void cleanup() { window_.Stop(); }

    // The descriptions follow the user's language (Wine's leg runs as a
    // Hungarian Windows); names are the window's fixed captions.
    void eachControlReads_data()
    {
        using enum Role;
        QTest::addColumn<Role>("control");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const bool hu = CommandLineLanguage() == TextLanguage::Hungarian;
        const QString none;
        const QString white = hu ? "fehér, clWhite" : "white, clWhite";
        QTest::newRow("open") << Open << QAccessible::Button << "Megnyitás" << none;
        QTest::newRow("save 1") << Save1 << QAccessible::Button << "Mentés"
                                << (hu ? "1.Lista a 10d_1.txt fájlba" : "1.Lista to 10d_1.txt");
        QTest::newRow("save 2") << Save2 << QAccessible::Button << "Mentés"
                                << (hu ? "2.Lista a 10d_2.txt fájlba" : "2.Lista to 10d_2.txt");
        QTest::newRow("quit") << Quit << QAccessible::Button << "Kilépés" << none;
        QTest::newRow("list 1") << List1 << QAccessible::List << "1.Lista" << none;
        QTest::newRow("list 2") << List2 << QAccessible::List << "2.Lista" << none;
        QTest::newRow("background") << Background << QAccessible::ComboBox << "Háttér szine:"
                                    << (hu ? "gomb felülete, rendszerszín, clBtnFace"
                                           : "button face, system colour, clBtnFace");
        QTest::newRow("colour 1") << Colour1 << QAccessible::ComboBox << "1.Lista szine:" << white;
        QTest::newRow("colour 2") << Colour2 << QAccessible::ComboBox << "2.Lista szine:" << white;
        QTest::newRow("size 1") << Size1 << QAccessible::SpinBox << "1.Lista betűmérete:" << none;
        QTest::newRow("size 2") << Size2 << QAccessible::SpinBox << "2.Lista betűmérete:" << none;
    }
    void eachControlReads()
    {
        QFETCH(Role, control);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        QAccessibleInterface* element = Accessible(ControlOf(window_.Form(), control));
        QVERIFY(element);
        QCOMPARE(element->role(), role);
        QCOMPARE(SpokenName(element), name);
        QCOMPARE(element->text(QAccessible::Description), description);
        QVERIFY(!element->state().invisible);
    }

    // The size boxes read their value; the colour boxes offer every entry
    // of their list, each by its colour's words and name.
    void valuesAndEntries()
    {
        for (Role size : {Role::Size1, Role::Size2}) {
            QAccessibleValueInterface* value =
                Accessible(ControlOf(window_.Form(), size))->valueInterface();
            QVERIFY(value);
            QCOMPARE(value->currentValue().toInt(), 8);
        }
        for (Role colour : {Role::Background, Role::Colour1, Role::Colour2}) {
            auto* box = qobject_cast<QComboBox*>(ControlOf(window_.Form(), colour));
            QVERIFY(box);
            QAccessibleInterface* element = Accessible(box);
            QCOMPARE(element->childCount(), 1);
            QAccessibleInterface* entries = element->child(0);
            QCOMPARE(entries->role(), QAccessible::List);
            QCOMPARE(entries->childCount(), box->count());
            QCOMPARE(box->itemText(0), "clBlack");
            QCOMPARE(entries->child(0)->text(QAccessible::Name),
                     CommandLineLanguage() == TextLanguage::Hungarian ? "fekete, clBlack"
                                                                      : "black, clBlack");
        }
    }
};

FAJL_WINDOW_TEST_MAIN(TestScreenReaderNames)
#include "tst_screen_reader_names.moc"
