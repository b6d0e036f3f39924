#include "Form.h"

#include "ControlColor.h"
#include "FontHeight.h"
#include "MotifHints.h"

namespace {

// The client size is fixed, so Windows gets a thin border that offers no
// sizing; elsewhere the hint does nothing.
constexpr Qt::WindowFlags FixedFrame = Qt::Window | Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent, FixedFrame)
{
    setAutoFillBackground(true);
    // The same colour, resolved the same way, as choosing clBtnFace later.
    SetWindowColor(this, clBtnFace);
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
    Qt::WindowFlags flags = FixedFrame;
    if (!on) {
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    }
    setWindowFlags(flags);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The native window exists by now and is not yet mapped, so the
    // window manager reads these hints when it frames the window.
    if (!captionButtons_) {
        SetTitleAndBorderOnly(windowHandle());
    }
}
