// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// OpenSourceFile and SaveListFile on 31 short lines and on 31 lines of 8 MiB.
#include "LineFiles.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// lineBytes counts the two-character prefix but not the line end, so it must be at least 2, or the
// unsigned subtraction below wraps. For 20, a line is 2 + 18 bytes and its "\r\n", so 22, and the
// 31 lines make 682.
std::string SourceBytes(std::size_t lineBytes)
{
    std::string bytes;
    bytes.reserve((lineBytes + 2) * core::SourceLineCount);
    for (int i = 0; i < core::SourceLineCount; ++i) {
        bytes += i % 2 ? "1:" : "2:";
        bytes.append(lineBytes - 2, static_cast<char>('a' + i % 26));
        bytes += "\r\n";
    }
    return bytes;
}

// A source file of 31 lines of the given length in the temporary folder.
std::string SourceFile(std::size_t lineBytes)
{
    const auto name = (std::filesystem::temp_directory_path() /
                       ("fajl-bench-" + std::to_string(lineBytes) + ".txt"))
                          .string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anyone opens the name. Binary mode keeps each "\r\n" as written.
    std::ofstream(name, std::ios::binary) << SourceBytes(lineBytes);
    return name;
}

void BM_OpenSourceFile(benchmark::State& state)
{
    const auto lineBytes = static_cast<std::size_t>(state.range(0));
    const std::string source = SourceFile(lineBytes);
    for (auto _ : state) {
        // Declared inside the loop, so each pass opens into empty lists; freeing them is timed
        // too.
        core::VectorLineList list1, list2;
        core::OpenSourceFile(list1, list2, source);
        benchmark::DoNotOptimize(list1.Count());
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations() * (lineBytes + 2) * core::SourceLineCount));
    std::filesystem::remove(source);
}

void BM_SaveListFile(benchmark::State& state)
{
    const auto lineBytes = static_cast<std::size_t>(state.range(0));
    const std::string source = SourceFile(lineBytes);
    core::VectorLineList list1, list2;
    // Opened once, ahead of the loop, so that the timing covers the saves alone.
    core::OpenSourceFile(list1, list2, source);
    const std::string target = source + ".saved";
    for (auto _ : state) {
        core::SaveListFile(list1, target);
    }
    // Counts only the lines that went to list1, without their line ends.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * lineBytes * list1.Count()));
    std::filesystem::remove(source);
    std::filesystem::remove(target);
}

constexpr int64_t ShortLine = 20;
// 8388608 bytes, so the 31 lines come to about 248 MiB.
constexpr int64_t LongLine = 8 << 20;

BENCHMARK(BM_OpenSourceFile)->Arg(ShortLine)->Arg(LongLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveListFile)->Arg(ShortLine)->Arg(LongLine)->Unit(benchmark::kMillisecond);

}  // namespace
