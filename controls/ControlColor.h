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
