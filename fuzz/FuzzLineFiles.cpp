// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineFilesCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz_check::CheckLineFiles(data, size);
    // A failed check aborts inside CheckLineFiles, so reaching this line means the input passed.
    return 0;
}
