// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineFiles.h"

#include "LineReader.h"
#include "OsFile.h"
#include "OsMemory.h"
#include "Utf8.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace core {
namespace {

class InputFileSource final : public ByteSource {
public:
    explicit InputFileSource(os::InputFile& file)
        : file_(file)
    {}
    std::size_t Read(char* buffer, std::size_t size) override { return file_.Read(buffer, size); }

private:
    os::InputFile& file_;
};

// Gathers the bytes into large writes of whole pages from page-aligned
// memory, which the file layer can hand to the disk without copying them
// into the system's cache first (see os::OutputFile::Write); only the last
// write is of any size. Small saves get a buffer of their size. The buffer
// is taken before the file is opened, which may empty it.
class BlockWriter {
public:
    static constexpr std::size_t Capacity = 8 * 1024 * 1024;

    BlockWriter(std::size_t expected, const std::string& fileName)
        : buffer_(std::min(Capacity, std::max<std::size_t>(expected, 1)))
        , file_(fileName, expected)
    {}

    void Write(std::string_view bytes)
    {
        while (!bytes.empty()) {
            if (used_ == buffer_.Size()) {
                Flush();
            }
            const std::size_t count = std::min(bytes.size(), buffer_.Size() - used_);
            std::memcpy(buffer_.Data() + used_, bytes.data(), count);
            used_ += count;
            bytes.remove_prefix(count);
        }
    }

    void Flush()
    {
        if (used_ > 0) {
            file_.Write(buffer_.Data(), used_);
        }
        used_ = 0;
    }

    void Commit()
    {
        Flush();
        file_.Commit();
    }

private:
    os::PageMemory buffer_;
    os::OutputFile file_;
    std::size_t used_ = 0;
};

constexpr char GroupOneMark = '1';
constexpr std::string_view LineEnd = "\r\n";

// Runs call with memory exhaustion as the error of its own code: no
// library text reaches the user.
template <class Call>
void WithMemoryAsError(Call&& call)
{
    try {
        call();
    } catch (const std::bad_alloc&) {
        throw EInOutError(code::NotEnoughMemory);
    }
}

// The bytes of a line's prefix, by the reading the line was read with.
std::size_t PrefixBytes(std::string_view line, bool utf8)
{
    return utf8 ? Utf8Length(line, PrefixLength) : std::min(PrefixLength, line.size());
}

}  // namespace

void OpenSourceFile(LineList& list1, LineList& list2, std::string_view sourceFileName)
{
    WithMemoryAsError([&] {
        const std::string name(sourceFileName);
        os::InputFile file(name);
        InputFileSource source(file);
        LineReader reader(source);
        for (int pass = 0; pass < SourceLineCount; ++pass) {
            std::optional<LineBytes> line = reader.ReadLine();
            // A short file gives no phantom blank lines for the reads past its end.
            if (!line) {
                break;
            }
            const std::string_view text = line->View();
            const bool groupOne = !text.empty() && text.front() == GroupOneMark;
            (groupOne ? list1 : list2).Append(std::move(*line));
        }
        file.Close();
    });
}

void SaveListFile(const LineList& list, std::string_view fileName)
{
    WithMemoryAsError([&] {
        const std::size_t count = list.Count();
        std::size_t expected = 0;
        for (std::size_t index = 0; index < count; ++index) {
            expected += list.Line(index).size() + LineEnd.size();
        }
        BlockWriter writer(expected, std::string(fileName));
        for (std::size_t index = 0; index < count; ++index) {
            const std::string_view line = list.Line(index);
            writer.Write(line.substr(PrefixBytes(line, list.IsUtf8(index))));
            writer.Write(LineEnd);
        }
        writer.Commit();
    });
}

}  // namespace core
