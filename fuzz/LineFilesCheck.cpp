// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineFilesCheck.h"

#include "LineFiles.h"
#include "LineReader.h"
#include "ReferenceLines.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_check {
namespace {

using Lines = std::vector<std::string>;
using test_support::ReferenceLines;

// value in UTF-8's way of writing it, also where UTF-8 forbids that: a
// surrogate in three bytes, an odd byte as a three-byte overlong form.
std::string Encode(std::uint32_t value, std::size_t length)
{
    static const unsigned char lead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    if (length == 1) {
        return std::string(1, static_cast<char>(value));
    }
    std::string bytes(length, '\0');
    for (std::size_t k = length - 1; k > 0; --k, value >>= 6) {
        bytes[k] = static_cast<char>(0x80 | (value & 0x3F));
    }
    bytes[0] = static_cast<char>(lead[length] | value);
    return bytes;
}

std::string EncodeCharacter(std::uint32_t value)
{
    return Encode(value, value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4);
}

bool StartsWith(std::string_view bytes, std::string_view mark)
{
    return bytes.substr(0, mark.size()) == mark;
}

// The text of a source: after a UTF-8 mark its bytes, after a UTF-16 mark
// its units decoded one at a time (a high surrogate takes the next unit
// only when that is a low one), else the bytes as they are.
std::string ReferenceText(std::string_view bytes)
{
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        return std::string(bytes.substr(3));
    }
    const bool little = StartsWith(bytes, "\xFF\xFE");
    if (!little && !StartsWith(bytes, "\xFE\xFF")) {
        return std::string(bytes);
    }
    std::vector<std::uint32_t> units;
    std::string text;
    std::size_t at = 2;
    for (; at + 1 < bytes.size(); at += 2) {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        units.push_back(little ? second * 256u + first : first * 256u + second);
    }
    for (std::size_t k = 0; k < units.size(); ++k) {
        const std::uint32_t unit = units[k];
        if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
            units[k + 1] <= 0xDFFF) {
            text += EncodeCharacter(0x10000 + (unit - 0xD800) * 0x400 + (units[k + 1] - 0xDC00));
            ++k;
        } else {
            text += EncodeCharacter(unit);
        }
    }
    if (at < bytes.size()) {
        text += Encode(static_cast<unsigned char>(bytes[at]), 3);
    }
    return text;
}

// Whether a line is UTF-8, decoded one code point at a time by the
// standard's definition; starts gets where each character starts.
bool ReferenceIsUtf8(std::string_view line, std::vector<std::size_t>* starts = nullptr)
{
    static const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    std::size_t at = 0;
    while (at < line.size()) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || line.size() - at < length) {
            return false;
        }
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[at + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        if (codePoint < least[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
            codePoint > 0x10FFFF) {
            return false;
        }
        if (starts) {
            starts->push_back(at);
        }
        at += length;
    }
    return true;
}

// Hands out the bytes in reads whose sizes the bytes themselves choose,
// so that block boundaries fall everywhere.
class UnevenSource final : public core::ByteSource {
public:
    explicit UnevenSource(std::string_view bytes)
        : bytes_(bytes)
    {}

    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t wanted =
            1 + static_cast<unsigned char>(bytes_[reads_++ % bytes_.size()]) % 13;
        const std::size_t count = std::min({size, wanted, bytes_.size() - at_});
        std::memcpy(buffer, bytes_.data() + at_, count);
        at_ += count;
        return count;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    std::size_t reads_ = 0;
};

[[noreturn]] void Fail(const char* what, std::size_t detail)
{
    std::fprintf(stderr, "line files check failed: %s (%zu)\n", what, detail);
    std::abort();
}

void Expect(bool holds, const char* what, std::size_t detail = 0)
{
    if (!holds) {
        Fail(what, detail);
    }
}

// No line may hold more than a block or a page of spare room (beyond the
// string's inline buffer): Windows would commit it.
Lines ReadAll(std::string_view bytes, std::size_t blockSize)
{
    Lines lines;
    if (bytes.empty()) {
        return lines;
    }
    UnevenSource source(bytes);
    core::LineReader reader(source, blockSize);
    const std::size_t spare = std::max(blockSize, core::os::PageSize());
    while (auto line = reader.ReadLine()) {
        Expect(line->CapacityBytes() <= std::max(line->Size() + spare, std::string().capacity()),
               "line capacity", line->CapacityBytes());
        Expect(line->IsUtf8() == ReferenceIsUtf8(line->View()), "line's reading", lines.size());
        Expect(line->MayHoldNul() || line->View().find('\0') == std::string_view::npos,
               "line's NUL", lines.size());
        lines.emplace_back(line->View());
    }
    return lines;
}

Lines LinesOf(const core::LineList& list)
{
    Lines lines;
    for (std::size_t index = 0; index < list.Count(); ++index) {
        lines.emplace_back(list.Line(index));
    }
    return lines;
}

std::string FileBytes(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::random_device random;
        do {
            path_ =
                std::filesystem::temp_directory_path() / ("fajl-fuzz-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// The bytes of a line's prefix: two characters of a line that is UTF-8,
// else two bytes.
std::size_t ReferencePrefix(const std::string& line)
{
    std::vector<std::size_t> starts;
    if (!ReferenceIsUtf8(line, &starts)) {
        return std::min<std::size_t>(2, line.size());
    }
    return starts.size() > 2 ? starts[2] : line.size();
}

void CheckSave(const core::LineList& list, const std::string& name)
{
    // The save and the list's display follow the list's reading of a line.
    for (std::size_t index = 0; index < list.Count(); ++index) {
        Expect(list.IsUtf8(index) == ReferenceIsUtf8(list.Line(index)), "list's reading", index);
    }
    core::SaveListFile(list, name);
    std::string expected;
    Lines saved;
    for (const auto& line : LinesOf(list)) {
        saved.push_back(line.substr(ReferencePrefix(line)));
        expected += saved.back() + "\r\n";
    }
    const std::string bytes = FileBytes(name);
    Expect(bytes == expected, "saved bytes", bytes.size());
    // Saved lines hold no terminator, 0x1A or NUL, so they read back
    // unchanged, unless the first begins with what reads as a mark.
    const bool marked = ReferenceText(bytes) != bytes;
    Expect(ReadAll(bytes, 5) == (marked ? ReferenceLines(ReferenceText(bytes)) : saved),
           "saved file reads back");
}

}  // namespace

void CheckLineFiles(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Lines reference = ReferenceLines(ReferenceText(bytes));

    for (std::size_t blockSize :
         {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}, std::size_t{200}}) {
        Expect(ReadAll(bytes, blockSize) == reference, "fast reader, block size", blockSize);
    }

    const std::string source = folder / "10_D.txt";
    {
        std::ofstream out(source, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    core::VectorLineList list1, list2;
    core::OpenSourceFile(list1, list2, source);
    Lines expected1, expected2;
    const std::size_t read = std::min<std::size_t>(reference.size(), core::SourceLineCount);
    for (std::size_t index = 0; index < read; ++index) {
        const std::string& line = reference[index];
        Lines& expected = !line.empty() && line[0] == '1' ? expected1 : expected2;
        expected.push_back(line.substr(0, line.find('\0')));
    }
    Expect(LinesOf(list1) == expected1, "list 1", list1.Count());
    Expect(LinesOf(list2) == expected2, "list 2", list2.Count());

    CheckSave(list1, folder / "10d_1.txt");
    CheckSave(list2, folder / "10d_2.txt");
}

}  // namespace fuzz_check
