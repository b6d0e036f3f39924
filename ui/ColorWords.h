// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colors.h"
#include "CommandLine.h"

#include <QString>

// A colour in words a listener understands, in the given language: what it
// looks like for a plain colour ("fehér"), what it is for and then "system
// colour" for a system colour ("gomb felülete, rendszerszín"). The
// entries' names are identifiers that a Hungarian voice can't read. Empty
// for a colour outside the palette.
QString ColorWords(TColor color, TextLanguage language);
