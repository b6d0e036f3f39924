// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "StandIns.h"
#include "TestMain.h"
#include "Unit1.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMetaType>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The window's controls by what they do. Their object names (Button1,
// SpinEdit2, ...) are the stored layout's, its contract with ui/Unit1.ui;
// tests say which control they mean through this one table, and rows of
// cases carry the role. A setting's label is the one whose buddy the
// setting is, as the window pairs them for screen readers.
enum class Role {
    Window,
    Open,   // the open button
    Save1,  // the save button of list 1
    Save2,
    Quit,
    List1,  // the left list, of lines beginning with "1"
    List2,
    Frame,       // the settings frame
    Background,  // the window's colour box
    Colour1,     // the colour box of list 1
    Colour2,
    Size1,  // the font size box of list 1
    Size2,
    BackgroundLabel,
    Colour1Label,
    Colour2Label,
    Size1Label,
    Size2Label,
};
Q_DECLARE_METATYPE(Role)

// The label whose buddy control is.
inline QLabel* LabelOf(TForm1& form, const QWidget* control)
{
    for (QLabel* label : form.findChildren<QLabel*>()) {
        if (label->buddy() == control) {
            return label;
        }
    }
    return nullptr;
}

inline QWidget* ControlOf(TForm1& form, Role role)
{
    switch (role) {
    case Role::Window: return &form;
    case Role::Open: return form.Button1;
    case Role::Save1: return form.Button2;
    case Role::Save2: return form.Button3;
    case Role::Quit: return form.BitBtn1;
    case Role::List1: return form.ListBox1;
    case Role::List2: return form.ListBox2;
    case Role::Frame: return form.GroupBox1;
    case Role::Background: return form.ColorBox1;
    case Role::Colour1: return form.ColorBox2;
    case Role::Colour2: return form.ColorBox3;
    // The size boxes sit the other way round from their numbers.
    case Role::Size1: return form.SpinEdit2;
    case Role::Size2: return form.SpinEdit1;
    case Role::BackgroundLabel: return LabelOf(form, form.ColorBox1);
    case Role::Colour1Label: return LabelOf(form, form.ColorBox2);
    case Role::Colour2Label: return LabelOf(form, form.ColorBox3);
    case Role::Size1Label: return LabelOf(form, form.SpinEdit2);
    case Role::Size2Label: return LabelOf(form, form.SpinEdit1);
    }
    return nullptr;
}

// The control of a role as its own class, for what only that class has.
template <class Control>
Control* Get(TForm1& form, Role role)
{
    return dynamic_cast<Control*>(ControlOf(form, role));
}

// The label that names a setting's control.
inline QLabel* CaptionOf(TForm1& form, Role role)
{
    return LabelOf(form, ControlOf(form, role));
}

// Whole contents of a file in the working folder, "<missing>" when it
// can't be read, so that a comparison shows which.
inline QByteArray ReadFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The program's window, shown and active, working in a scratch folder of
// its own that is made current for the test and removed after it.
class ScratchWindow {
public:
    // Call from a test's init(); beforeShow may adjust the new window.
    template <class BeforeShow>
    void Start(BeforeShow beforeShow)
    {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        oldDir_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_->path()));
        form_ = std::make_unique<TForm1>();
        beforeShow(*form_);
        form_->show();
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }
    void Start()
    {
        Start([](TForm1&) {});
    }

    // Call from a test's cleanup().
    void Stop()
    {
        form_.reset();
        if (!oldDir_.isEmpty()) {
            QDir::setCurrent(oldDir_);
        }
        dir_.reset();
    }

    TForm1& Form() { return *form_; }

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString oldDir_;
    std::unique_ptr<TForm1> form_;
};

// The main of a window test: the program's own set-up, stand-ins and all.
#define FAJL_WINDOW_TEST_MAIN(TestClass)                          \
    int main(int argc, char* argv[])                              \
    {                                                             \
        return RunQtTest<TestClass>(argc, argv, InstallStandIns); \
    }
