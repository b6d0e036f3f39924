// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Layouts give font heights in pixels; Designer's font property knows
// only points. Controls expose this as their fontHeight property.
int FontHeight(const QWidget& widget);
void SetFontHeight(QWidget& widget, int pixels);
