// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineDecoding.h"

#include <algorithm>
#include <limits>

#include <windows.h>

// Windows has an ANSI code page of its own, the one file names go through.
void SetAnsiCodePage(const CodePageHigh&) {}

QString DecodeAnsi(std::string_view bytes)
{
    // Callers pass a line's visible start, far below what an int holds.
    const int size =
        static_cast<int>(std::min<std::size_t>(bytes.size(), std::numeric_limits<int>::max()));
    if (size == 0) {
        return {};
    }
    // A code page never makes more UTF-16 units than it has bytes.
    QString text(size, Qt::Uninitialized);
    const int written = MultiByteToWideChar(CP_ACP, 0, bytes.data(), size,
                                            reinterpret_cast<wchar_t*>(text.data()), size);
    text.truncate(written);
    return text;
}
