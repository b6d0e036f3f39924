// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz_check {

// Feeds the bytes as a source file to the line reader, OpenSourceFile and
// SaveListFile and compares every result with a plain byte-by-byte reading
// of the rules. Aborts with a description on the first difference.
void CheckLineFiles(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_check
