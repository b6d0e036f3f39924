#include "Unit1.h"

#include "ControlColor.h"
#include "Dialogs.h"
#include "FontPoints.h"
#include "Handler.h"
#include "LineFiles.h"

#include <string>

TForm1* Form1 = nullptr;

namespace {

const QString SavedMessage = QStringLiteral("A mentés sikeres!");

}  // namespace

TForm1::TForm1(QWidget* parent)
    : TForm(parent)
{
    ui_.setupUi(this);
    ListBox1 = ui_.ListBox1;
    ListBox2 = ui_.ListBox2;
    Button1 = ui_.Button1;
    Button2 = ui_.Button2;
    Button3 = ui_.Button3;
    BitBtn1 = ui_.BitBtn1;
    ColorBox1 = ui_.ColorBox1;
    Label1 = ui_.Label1;
    GroupBox1 = ui_.GroupBox1;
    Label2 = ui_.Label2;
    Label3 = ui_.Label3;
    ColorBox2 = ui_.ColorBox2;
    ColorBox3 = ui_.ColorBox3;
    SpinEdit1 = ui_.SpinEdit1;
    SpinEdit2 = ui_.SpinEdit2;
    Label4 = ui_.Label4;
    Label5 = ui_.Label5;

    connect(Button1, &TButton::clicked, this, Handler(this, &TForm1::Button1Click));
    connect(Button2, &TButton::clicked, this, Handler(this, &TForm1::Button2Click));
    connect(Button3, &TButton::clicked, this, Handler(this, &TForm1::Button3Click));
    connect(BitBtn1, &TBitBtn::clicked, this, Handler(this, &TForm1::BitBtn1Click));
    connect(ColorBox1, &ColorBox::Select, this, Handler(this, &TForm1::ColorBox1Select));
    connect(ColorBox2, &ColorBox::Select, this, Handler(this, &TForm1::ColorBox2Select));
    connect(ColorBox3, &ColorBox::Select, this, Handler(this, &TForm1::ColorBox3Select));
    // Each spin edit sits beside the label of the list it drives.
    connect(SpinEdit1, &SpinEdit::Change, this, Handler(this, &TForm1::SpinEdit1Change));
    connect(SpinEdit2, &SpinEdit::Change, this, Handler(this, &TForm1::SpinEdit2Change));

    ListBox1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::BitBtn1Click()
{
    Close();
}

void TForm1::Button1Click()
{
    core::OpenSourceFile(ListBox1->Items(), ListBox2->Items());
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
