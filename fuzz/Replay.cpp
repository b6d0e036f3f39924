// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs every file of the given folders through the fuzz target's check,
// so that the corpus guards the normal build too.
#include "LineFilesCheck.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    std::size_t count = 0;
    for (int arg = 1; arg < argc; ++arg) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[arg])) {
            if (!entry.is_regular_file()) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            fuzz_check::CheckLineFiles(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                       bytes.size());
            ++count;
        }
    }
    std::printf("%zu inputs checked\n", count);
    return count > 0 ? 0 : 1;
}
