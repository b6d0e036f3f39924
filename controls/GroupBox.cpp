// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GroupBox.h"

#include "FontHeight.h"

// Passes the frame's font height to and from the shared pixel-size functions, so the widget's font
// holds the value.
TGroupBox::TGroupBox(QWidget* parent)
    : QGroupBox(parent)
{}

int TGroupBox::GetFontHeight() const
{
    return FontHeight(*this);
}

void TGroupBox::SetFontHeight(int pixels)
{
    ::SetFontHeight(*this, pixels);
}
