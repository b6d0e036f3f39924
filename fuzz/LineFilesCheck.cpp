#include "LineFilesCheck.h"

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

#include "LineFiles.h"
#include "LineReader.h"

namespace fuzz_check {
namespace {

using Lines = std::vector<std::string>;

// The rules read one byte at a time, as slowly and plainly as possible.
Lines ReferenceLines(std::string_view bytes)
{
    Lines lines;
    std::size_t at = 0;
    while (at < bytes.size()) {  // a read at the end yields no line
        std::string line;
        bool skipping = false;
        while (at < bytes.size()) {
            const char byte = bytes[at++];
            if (byte == '\n')
                break;
            if (byte == '\r') {
                if (at < bytes.size() && bytes[at] == '\n') {
                    ++at;
                    break;
                }
                continue;  // a lone CR is dropped
            }
            if (skipping)
                continue;
            if (byte == '\x1A')
                skipping = true;
            else
                line += byte;
        }
        lines.push_back(line);
    }
    return lines;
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
    if (!holds)
        Fail(what, detail);
}

// No line may hold more than a block or a page of spare room (beyond the
// string's inline buffer): Windows would commit it.
Lines ReadAll(std::string_view bytes, std::size_t blockSize)
{
    Lines lines;
    if (bytes.empty())
        return lines;
    UnevenSource source(bytes);
    core::LineReader reader(source, blockSize);
    const std::size_t spare = std::max(blockSize, core::os::PageSize());
    while (auto line = reader.ReadLine()) {
        Expect(line->Capacity() <= std::max(line->Size() + spare, std::string().capacity()),
               "line capacity", line->Capacity());
        lines.emplace_back(line->View());
    }
    return lines;
}

Lines LinesOf(const core::LineList& list)
{
    Lines lines;
    for (std::size_t index = 0; index < list.Count(); ++index)
        lines.emplace_back(list.Line(index));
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
// decoded here one code point at a time by the standard's definition,
// else two bytes.
std::size_t ReferencePrefix(const std::string& line)
{
    const std::size_t twoBytes = std::min<std::size_t>(2, line.size());
    static const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto lead = static_cast<unsigned char>(line[at]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || line.size() - at < length)
            return twoBytes;
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[at + k]);
            if ((next & 0xC0) != 0x80)
                return twoBytes;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        if (codePoint < least[length] || (codePoint >= 0xD800 && codePoint <= 0xDFFF) ||
            codePoint > 0x10FFFF)
            return twoBytes;
        starts.push_back(at);
        at += length;
    }
    return starts.size() > 2 ? starts[2] : line.size();
}

void CheckSave(const core::LineList& list, const std::string& name)
{
    core::SaveListFile(list, name);
    std::string expected;
    Lines saved;
    for (const auto& line : LinesOf(list)) {
        saved.push_back(line.substr(ReferencePrefix(line)));
        expected += saved.back() + "\r\n";
    }
    const std::string bytes = FileBytes(name);
    Expect(bytes == expected, "saved bytes", bytes.size());
    // Saved lines hold no terminator, 0x1A or NUL, so they read back unchanged.
    Expect(ReadAll(bytes, 5) == saved, "saved file reads back");
}

}  // namespace

void CheckLineFiles(const std::uint8_t* data, std::size_t size)
{
    static const ScratchFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Lines reference = ReferenceLines(bytes);

    for (std::size_t blockSize :
         {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64}}) {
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
