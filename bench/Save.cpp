// bench_save TARGET LINES BYTES: builds LINES lines of BYTES bytes each in
// memory (the same bytes that bench/run-all.sh puts in its source) and runs
// SaveListFile on them. With "-" as TARGET it only builds the lines, which
// tells the cost of the save apart from that of having the lines.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "LineFiles.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s TARGET LINES BYTES\n", argv[0]);
        return 2;
    }
    const long lines = std::atol(argv[2]);
    const long bytes = std::atol(argv[3]);
    try {
        core::VectorLineList list;
        for (long i = 0; i < lines; ++i) {
            std::string line(static_cast<std::size_t>(bytes), static_cast<char>('a' + i % 26));
            line.replace(0, 2, i % 2 ? "1:" : "2:");
            list.Append(std::move(line));
        }
        if (std::string(argv[1]) != "-")
            core::SaveListFile(list, argv[1]);
    } catch (const core::EInOutError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
