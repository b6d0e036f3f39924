#pragma once

#include "Form.h"
#include "ui_Unit1.h"

// The program's only window: two lists side by side, the open, save and
// exit commands, and the settings frame.
class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

private:
    Ui::TForm1 ui_;

public:
    // The controls, owned by the window.
    TListBox* ListBox1;
    TListBox* ListBox2;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;
    TBitBtn* BitBtn1;
    ColorBox* ColorBox1;
    TLabel* Label1;
    TGroupBox* GroupBox1;
    TLabel* Label2;
    TLabel* Label3;
    ColorBox* ColorBox2;
    ColorBox* ColorBox3;
    SpinEdit* SpinEdit1;
    SpinEdit* SpinEdit2;
    TLabel* Label4;
    TLabel* Label5;

    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void ColorBox1Select();
    void ColorBox2Select();
    void ColorBox3Select();
    void SpinEdit1Change();
    void SpinEdit2Change();
};

extern TForm1* Form1;
