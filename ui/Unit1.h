// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Button.h"
#include "ColorBox.h"
#include "Form.h"
#include "GroupBox.h"
#include "Label.h"
#include "ListBox.h"
#include "SpinEdit.h"

// The program's only window: two lists side by side, the open, save and
// exit commands, and the settings frame.
class TForm1 : public TForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The controls, owned by the window, under the names of the stored
    // layout:
    //   ListBox1, ListBox2   list 1 (lines beginning with "1"), list 2
    //   Button1              "Megnyitás": open the source file
    //   Button2, Button3     "Mentés" of list 1, of list 2
    //   BitBtn1              "Kilépés", also Esc
    //   ColorBox1            colour of the window
    //   ColorBox2, ColorBox3 colour of list 1, of list 2
    //   SpinEdit1            font size of list 2
    //   SpinEdit2            font size of list 1
    //   GroupBox1            the settings frame, "Beállítások"
    //   Label1 ... Label3    "Háttér szine:", "1.Lista szine:", "2.Lista szine:"
    //   Label4, Label5       "1.Lista betűmérete:" (beside SpinEdit2),
    //                        "2.Lista betűmérete:" (beside SpinEdit1)
    TListBox* ListBox1;
    TListBox* ListBox2;
    TButton* Button1;
    TButton* Button2;
    TButton* Button3;
    TBitBtn* BitBtn1;
    TColorBox* ColorBox1;
    TLabel* Label1;
    TGroupBox* GroupBox1;
    TLabel* Label2;
    TLabel* Label3;
    TColorBox* ColorBox2;
    TColorBox* ColorBox3;
    TSpinEdit* SpinEdit1;
    TSpinEdit* SpinEdit2;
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
