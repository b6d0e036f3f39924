// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"

#include "ColorWords.h"
#include "CommandLine.h"
#include "ControlColor.h"
#include "Dialogs.h"
#include "FontPoints.h"
#include "Handler.h"
#include "LineFiles.h"
#include "ui_Unit1.h"

#include <string>
#include <string_view>

TForm1* Form1 = nullptr;

namespace {

const QString SavedMessage = QStringLiteral("A mentés sikeres!");

// Words only: a reader spells out symbols such as an arrow.
QString SaveDescription(const QWidget* list, std::string_view fileName, TextLanguage language)
{
    const QString file = QString::fromUtf8(fileName.data(), qsizetype(fileName.size()));
    const QString text = language == TextLanguage::Hungarian ? QStringLiteral("%1 a %2 fájlba")
                                                             : QStringLiteral("%1 to %2");
    return text.arg(list->accessibleName(), file);
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
{
    // The generated form only builds the controls; the window owns them.
    Ui::TForm1 ui;
    ui.setupUi(this);
    ListBox1 = ui.ListBox1;
    ListBox2 = ui.ListBox2;
    Button1 = ui.Button1;
    Button2 = ui.Button2;
    Button3 = ui.Button3;
    BitBtn1 = ui.BitBtn1;
    ColorBox1 = ui.ColorBox1;
    Label1 = ui.Label1;
    GroupBox1 = ui.GroupBox1;
    Label2 = ui.Label2;
    Label3 = ui.Label3;
    ColorBox2 = ui.ColorBox2;
    ColorBox3 = ui.ColorBox3;
    SpinEdit1 = ui.SpinEdit1;
    SpinEdit2 = ui.SpinEdit2;
    Label4 = ui.Label4;
    Label5 = ui.Label5;

    connect(Button1, &TButton::clicked, this, Handler(this, &TForm1::Button1Click));
    connect(Button2, &TButton::clicked, this, Handler(this, &TForm1::Button2Click));
    connect(Button3, &TButton::clicked, this, Handler(this, &TForm1::Button3Click));
    connect(BitBtn1, &TBitBtn::clicked, this, Handler(this, &TForm1::BitBtn1Click));
    connect(ColorBox1, &TColorBox::Select, this, Handler(this, &TForm1::ColorBox1Select));
    connect(ColorBox2, &TColorBox::Select, this, Handler(this, &TForm1::ColorBox2Select));
    connect(ColorBox3, &TColorBox::Select, this, Handler(this, &TForm1::ColorBox3Select));
    // Each spin edit sits beside the label of the list it drives.
    connect(SpinEdit1, &TSpinEdit::Change, this, Handler(this, &TForm1::SpinEdit1Change));
    connect(SpinEdit2, &TSpinEdit::Change, this, Handler(this, &TForm1::SpinEdit2Change));

    // Screen readers name each setting by the label beside it.
    Label1->SetFocusControl(ColorBox1);
    Label2->SetFocusControl(ColorBox2);
    Label3->SetFocusControl(ColorBox3);
    Label4->SetFocusControl(SpinEdit2);
    Label5->SetFocusControl(SpinEdit1);
    // The lists by the names the captions give them, and each "Mentés" by
    // what it saves where, so that twins can be told apart by ear.
    ListBox1->setAccessibleName(QStringLiteral("1.Lista"));
    ListBox2->setAccessibleName(QStringLiteral("2.Lista"));
    // What is only heard is said in the user's language.
    const TextLanguage language = CommandLineLanguage();
    Button2->setAccessibleDescription(SaveDescription(ListBox1, core::ListFile1Name, language));
    Button3->setAccessibleDescription(SaveDescription(ListBox2, core::ListFile2Name, language));
    for (TColorBox* box : {ColorBox1, ColorBox2, ColorBox3}) {
        box->SetColorWords([language](TColor color) { return ColorWords(color, language); });
    }

    // The frame's maroon caption and digits stay readable on any theme.
    KeepTextReadable(GroupBox1);

    ListBox1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::BitBtn1Click()
{
    Close();
}

void TForm1::Button1Click()
{
    core::OpenSourceFile(ListBox1->Items(), ListBox2->Items(), core::SourceFileName);
}

void TForm1::Button2Click()
{
    core::SaveListFile(ListBox1->Items(), core::ListFile1Name);
    ShowMessage(SavedMessage);
}

void TForm1::Button3Click()
{
    core::SaveListFile(ListBox2->Items(), core::ListFile2Name);
    ShowMessage(SavedMessage);
}

void TForm1::ColorBox1Select()
{
    SetWindowColor(this, ColorBox1->Selected());
}

void TForm1::ColorBox2Select()
{
    SetListColor(ListBox1, ColorBox2->Selected());
}

void TForm1::ColorBox3Select()
{
    SetListColor(ListBox2, ColorBox3->Selected());
}

void TForm1::SpinEdit1Change()
{
    SetFontPoints(*ListBox2, SpinEdit1->Value());
}

void TForm1::SpinEdit2Change()
{
    SetFontPoints(*ListBox1, SpinEdit2->Value());
}
