// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// bench_save SOURCE TARGET: opens SOURCE into one list, as the program
// holds its lines, runs SaveListFile of that list to TARGET and prints the
// nanoseconds that the save took, so that the cost of having the lines is
// left out.
#include "LineFiles.h"

#include <chrono>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE TARGET\n", argv[0]);
        return 2;
    }
    try {
        core::VectorLineList list;
        core::OpenSourceFile(list, list, argv[1]);
        const auto start = std::chrono::steady_clock::now();
        core::SaveListFile(list, argv[2]);
        const auto took = std::chrono::steady_clock::now() - start;
        std::printf("%lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(took).count()));
    } catch (const core::EInOutError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
