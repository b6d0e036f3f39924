#include "LineFiles.h"

#include <algorithm>
#include <new>
#include <string>

#include "LineReader.h"
#include "OsFile.h"
#include "Utf8.h"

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

// Gathers small writes into large ones; big lines go to the file directly
// instead of through the buffer.
class BlockWriter {
public:
    static constexpr std::size_t Capacity = 1024 * 1024;

    explicit BlockWriter(os::OutputFile& file)
        : file_(file)
    {
        buffer_.reserve(Capacity);
    }

    void Write(std::string_view bytes)
    {
        if (buffer_.size() + bytes.size() <= Capacity) {
            buffer_.append(bytes);
            return;
        }
        Flush();
        if (bytes.size() >= Capacity)
            file_.Write(bytes.data(), bytes.size());
        else
            buffer_.append(bytes);
    }

    void Flush()
    {
        if (!buffer_.empty())
            file_.Write(buffer_.data(), buffer_.size());
        buffer_.clear();
    }

private:
    os::OutputFile& file_;
    std::string buffer_;
};

constexpr char GroupOneMark = '1';
constexpr std::string_view LineEnd = "\r\n";
constexpr int NotEnoughMemory = 8;  // Windows' ERROR_NOT_ENOUGH_MEMORY

std::optional<std::string> ReadLineOrThrow(LineReader& reader)
{
    try {
        return reader.ReadLine();
    } catch (const std::bad_alloc&) {
        throw EInOutError(NotEnoughMemory);
    }
}

// The bytes of a line's prefix.
std::size_t PrefixBytes(std::string_view line)
{
    const std::size_t head = std::min(PrefixLength, line.size());
    // Bytes below 0x80 are characters in either reading, and only then
    // does the rest of a long line need no look.
    const bool ascii = std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(head),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii || !IsWellFormedUtf8(line))
        return head;
    return Utf8Length(line, PrefixLength);
}

}  // namespace

void OpenSourceFile(LineList& list1, LineList& list2, std::string_view sourceFileName)
{
    const std::string name(sourceFileName);
    os::InputFile file(name);
    InputFileSource source(file);
    LineReader reader(source);
    for (int pass = 0; pass < SourceLineCount; ++pass) {
        std::optional<std::string> line = ReadLineOrThrow(reader);
        // A short file gives no phantom blank lines for the reads past its end.
        if (!line)
            break;
        const bool groupOne = !line->empty() && line->front() == GroupOneMark;
        (groupOne ? list1 : list2).Append(std::move(*line));
    }
    file.Close();
}

void SaveListFile(const LineList& list, std::string_view fileName)
{
    os::OutputFile file{std::string(fileName)};
    BlockWriter writer(file);
    const std::size_t count = list.Count();
    for (std::size_t index = 0; index < count; ++index) {
        const std::string_view line = list.Line(index);
        writer.Write(line.substr(PrefixBytes(line)));
        writer.Write(LineEnd);
    }
    writer.Flush();
    file.Commit();
}

}  // namespace core
