// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "TitleBars.h"

// Only Wayland leaves the title bar to the program.
bool CompositorDrawsNoTitleBars()
{
    return false;
}
