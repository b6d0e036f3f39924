// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colors.h"

class QAbstractScrollArea;
class QWidget;

// Gives a window or a list a colour value of its own. The value is kept and
// resolved each time the background is painted, so a system colour follows a
// change of the application palette (the theme).
//
// A window's colour fills its client area under its children: frames and
// labels, which draw no background, show it; lists, buttons and edit fields
// draw their own and keep their colours (a palette change of the window would
// also tint their frames).
void SetWindowColor(QWidget* window, TColor color);

// A list's colour fills the area its items are drawn on.
void SetListColor(QAbstractScrollArea* list, TColor color);

// The colour of a control's caption, resolved each time the control is
// painted like the background colours. A disabled control keeps the
// theme's disabled text colour.
void SetTextColor(QWidget* control, TColor color);

// Keeps the text colours that a control's palette fixes readable, for the
// control and the children that take them: each stays as it is where it
// stands out 4.5:1 from the background it is drawn on (the theme's window,
// field or button colour), and becomes the nearest shade of its hue that
// does where not. In a high-contrast theme the text takes the theme's
// colours. Call once the palette is set; a change of theme applies again.
void KeepTextReadable(QWidget* control);
