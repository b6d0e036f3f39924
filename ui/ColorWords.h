// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Colors.h"

#include <QString>

// What a system colour is for, in words a listener understands; empty for
// a plain colour, whose name says it.
QString SystemColorWords(TColor color);
