// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "MotifHints.h"

// Only X11 window managers read Motif hints.
void SetTitleAndBorderOnly(QWindow*) {}
