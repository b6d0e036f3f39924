// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <string_view>

// The characters of the bytes 0x80 to 0xFF of a single-byte code page.
using CodePageHigh = std::array<char16_t, 128>;

// Windows-1250, the ANSI code page of Central Europe, Hungary among it.
extern const CodePageHigh Windows1250;

// The code page that stands in for Windows' ANSI code page, which other
// systems lack; the program names it. Lines are shown in Latin-1 until then.
// On Windows the system's own ANSI code page is used and this is ignored.
void SetAnsiCodePage(const CodePageHigh& codePage);

// Bytes in the ANSI code page: Windows' own (double-byte ones too) on
// Windows, the one named by SetAnsiCodePage elsewhere.
QString DecodeAnsi(std::string_view bytes);

// The start of a line as a list shows it, at most maxChars characters:
// UTF-8 when the line was read as well-formed UTF-8 (utf8, decided once
// for the whole line, see core::LineBytes), in the ANSI code page
// otherwise. Only the start is looked at, so a line of megabytes costs
// no more than a short one.
QString DisplayText(std::string_view line, bool utf8, std::size_t maxChars);
