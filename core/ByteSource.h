// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace core {

// Where the line reader's bytes come from: a file, its UTF-8 form, or
// memory in tests.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes; returns 0 at the end.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// How many bytes the line reader asks a source for at a time.
constexpr std::size_t ReadBlockSize = 256 * 1024;

}  // namespace core
