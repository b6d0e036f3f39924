// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineList.h"

namespace core {

void LineList::Append(LineBytes line)
{
    if (const auto nul = line.View().find('\0'); nul != std::string_view::npos) {
        line.Cut(nul);
    }
    AppendLine(std::move(line));
}

}  // namespace core
