// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// open SOURCE          runs OpenSourceFile on SOURCE
// split SOURCE FOLDER  also saves both lists to FOLDER
#include "LineFiles.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (!((mode == "open" && argc == 3) || (mode == "split" && argc == 4))) {
        std::fprintf(stderr, "usage: %s open SOURCE | split SOURCE FOLDER\n", argv[0]);
        return 2;
    }
    try {
        core::VectorLineList list1, list2;
        core::OpenSourceFile(list1, list2, argv[2]);
        if (mode == "split") {
            const std::string folder = argv[3];
            core::SaveListFile(list1, folder + "/" + std::string(core::ListFile1Name));
            core::SaveListFile(list2, folder + "/" + std::string(core::ListFile2Name));
        }
    } catch (const core::EInOutError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
