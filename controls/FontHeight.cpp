// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FontHeight.h"

#include "FontStandIns.h"

#include <QWidget>

int FontHeight(const QWidget& widget)
{
    // Gives -1 when the font was sized in points.
    return widget.font().pixelSize();
}

void SetFontHeight(QWidget& widget, int pixels)
{
    QFont font = WithStandIn(widget.font());
    font.setPixelSize(pixels);
    widget.setFont(font);
}
