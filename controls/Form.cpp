// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"

#include "ControlColor.h"
#include "FontHeight.h"
#include "MotifHints.h"
#include "TitleBar.h"
#include "TitleBars.h"

#include <QPainter>

namespace {

// The client size is fixed, so Windows gets a thin border that offers no
// sizing; elsewhere the hint does nothing. Nothing offers to maximise a
// window that can't grow.
constexpr Qt::WindowFlags FixedFrame =
    Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
constexpr Qt::WindowFlags ButtonFlags =
    Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

// The border around a window that frames itself.
constexpr int Border = 1;

}  // namespace

TForm::TForm(QWidget* parent)
    : QWidget(parent, FixedFrame | ButtonFlags)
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
    Qt::WindowFlags flags = on ? FixedFrame | ButtonFlags : FixedFrame;
    if (titleBar_) {
        flags |= Qt::FramelessWindowHint;
    }
    setWindowFlags(flags);
}

void TForm::setVisible(bool visible)
{
    if (visible && !titleBar_ && isWindow() && CompositorDrawsNoTitleBars()) {
        FrameItself();
    }
    QWidget::setVisible(visible);
}

// Qt's own title bar would offer minimise and maximise to every window,
// and maximising one of fixed size is a protocol error that ends the
// program on some compositors (weston). So the window goes without Qt's
// frame and draws a title bar and border of its own, the client area
// moved below them.
void TForm::FrameItself()
{
    setWindowFlag(Qt::FramelessWindowHint);
    const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    titleBar_ = new TitleBar(this, Border);
    const int height = titleBar_->Height();
    const QPoint offset(Border, Border + height);
    for (QWidget* child : children) {
        if (!child->isWindow()) {
            child->move(child->pos() + offset);
        }
    }
    setFixedSize(size() + QSize(2 * Border, 2 * Border + height));
    titleBar_->show();
}

void TForm::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (titleBar_) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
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
