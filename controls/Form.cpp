#include "Form.h"

#include "FontHeight.h"

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setAutoFillBackground(true);
}

int TForm::GetFontHeight() const
{
    return FontHeight(*this);
}

void TForm::SetFontHeight(int pixels)
{
    ::SetFontHeight(*this, pixels);
}

void TForm::SetCaptionButtons(bool on)
{
    captionButtons_ = on;
    Qt::WindowFlags flags = Qt::Window;
    if (!on) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    setWindowFlags(flags);
}
