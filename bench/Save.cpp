// bench_save TARGET LINES BYTES: builds LINES lines of BYTES bytes each in
// memory (the same bytes that bench/run-all.sh puts in its source), runs
// SaveListFile on them and prints the nanoseconds that the save took, so
// that the cost of having the lines is left out.
#include <chrono>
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
        const auto start = std::chrono::steady_clock::now();
        core::SaveListFile(list, argv[1]);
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
