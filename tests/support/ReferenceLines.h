// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// The lines of a source's text by the rules read one byte at a time, as
// slowly and plainly as possible: LF or CR LF ends a line, a lone CR is
// dropped, and 0x1A ends a line's text. The reader's tables and the fuzz
// check compare the fast reader with this.
inline std::vector<std::string> ReferenceLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < bytes.size()) {  // a read at the end yields no line
        std::string line;
        bool skipping = false;
        while (at < bytes.size()) {
            const char byte = bytes[at++];
            if (byte == '\n') {
                break;
            }
            if (byte == '\r') {
                if (at < bytes.size() && bytes[at] == '\n') {
                    ++at;
                    break;
                }
                continue;  // a lone CR is dropped
            }
            if (skipping) {
                continue;
            }
            if (byte == '\x1A') {
                skipping = true;
            } else {
                line += byte;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace test_support
