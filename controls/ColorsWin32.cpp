// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Colors.h"

#include <windows.h>

// Windows keeps the user's colour settings itself; each paint reads them
// as they are, and a change reaches us as a palette change that repaints.
QColor ResolveColor(TColor color)
{
    if (!IsSystemColor(color)) {
        return ResolveColor(color, QPalette());
    }
    // Black for a number that is no system colour, as Windows answers.
    const COLORREF value = GetSysColor(static_cast<int>(color & 0xFFu));
    return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
}

bool IsHighContrast()
{
    HIGHCONTRASTW setting{};
    setting.cbSize = sizeof(setting);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(setting), &setting, 0) &&
           (setting.dwFlags & HCF_HIGHCONTRASTON);
}
