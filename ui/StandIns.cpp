// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandIns.h"

#include "FontStandIns.h"
#include "LineDecoding.h"

void InstallStandIns()
{
    // Microsoft Sans Serif, the outline heir of "MS Sans Serif", shares
    // Arial's metrics, and so does Liberation Sans (fonts-liberation),
    // which also has a real bold at 11 pixels. A rounded humanist face
    // like Maiandra GD has no free twin; URW Gothic (fonts-urw-base35)
    // comes closest in width and feel. It comes as OpenType (foundry
    // UKWN) and as Type 1 (urw), whose bold draws lighter; which of them
    // Qt picks by itself differs between Debian releases.
    InstallFontStandIns({
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Maiandra GD"),
         {QStringLiteral("URW Gothic [UKWN]"), QStringLiteral("URW Gothic"),
          QStringLiteral("DejaVu Sans")}},
    });
    // The files come from Hungarian Windows users.
    SetAnsiCodePage(Windows1250);
}
