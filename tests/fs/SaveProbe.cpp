// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens a source file and saves its two lists through the core, as the
// window's buttons do, and prints each step's outcome on a line of its
// own: "open 0", "save1 0", "save2 95 I/O error 95". A list file given
// as "-" is not saved. Exits 0 whatever the outcomes: the caller judges
// them. Usage: SaveProbe SOURCE LIST1 LIST2

#include "InOutError.h"
#include "LineFiles.h"
#include "LineList.h"

#include <cstdio>
#include <exception>
#include <string_view>

namespace {

// Prints the step's name and 0, or the error's code and text.
template <class Call>
void Report(const char* step, Call&& call)
{
    try {
        call();
        std::printf("%s 0\n", step);
    } catch (const core::EInOutError& error) {
        std::printf("%s %d %s\n", step, error.ErrorCode(), error.what());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "Usage: %s SOURCE LIST1 LIST2\n", argv[0]);
        return 2;
    }
    try {
        core::VectorLineList list1;
        core::VectorLineList list2;
        Report("open", [&] { core::OpenSourceFile(list1, list2, argv[1]); });
        const core::LineList* lists[] = {&list1, &list2};
        for (int side = 0; side < 2; ++side) {
            const std::string_view name = argv[2 + side];
            if (name != "-") {
                const char* step = side == 0 ? "save1" : "save2";
                Report(step, [&] { core::SaveListFile(*lists[side], name); });
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "SaveProbe: %s\n", error.what());
        return 2;
    }
    return 0;
}
