// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineList.h"

namespace core {

// Searches for a NUL only where the line may hold one, then moves the line into the
// implementation's AppendLine.
void LineList::Append(LineBytes line)
{
    const auto nul = line.MayHoldNul() ? line.View().find('\0') : std::string_view::npos;
    if (nul != std::string_view::npos) {
        line.Cut(nul);
    }
    AppendLine(std::move(line));
}

}  // namespace core
