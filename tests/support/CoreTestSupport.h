// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "InOutError.h"
#include "LineList.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// A fresh folder under the system's temporary folder (or base), removed
// with everything in it when the test ends.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& base = std::filesystem::temp_directory_path())
    {
        std::random_device random;
        do {
            path_ = base / ("fajl-test-" + std::to_string(random()) + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(std::string_view name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& fileName, std::string_view bytes)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names of the files in a folder.
inline std::set<std::string> FilesIn(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

inline std::vector<std::string> Lines(const core::LineList& list)
{
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < list.Count(); ++index) {
        lines.emplace_back(list.Line(index));
    }
    return lines;
}

inline core::VectorLineList ListOf(const std::vector<std::string>& lines)
{
    core::VectorLineList list;
    for (const auto& line : lines) {
        list.Append(line);
    }
    return list;
}

// The code of the EInOutError that call raises, 0 for none, after
// checking that its text goes with the code.
inline int ErrorCodeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const core::EInOutError& error) {
        EXPECT_EQ(error.what(), core::EInOutError::TextFor(error.ErrorCode()));
        return error.ErrorCode();
    }
    return 0;
}

// text in UTF-16 after its mark, each unit in the byte order asked for.
inline std::string Utf16(std::u16string_view text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : text) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// Names a case of a table after its description: "lone CR is dropped"
// runs as lone_CR_is_dropped.
struct NameFromDescription {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        std::string name;
        for (const char c : std::string_view(info.param.name)) {
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    }
};

}  // namespace test_support
