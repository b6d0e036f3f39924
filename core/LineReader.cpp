#include "LineReader.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "OsMemory.h"

namespace core {
namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfText = '\x1A';

const char* Find(const char* begin, std::size_t size, char byte)
{
    return static_cast<const char*>(std::memchr(begin, byte, size));
}

// Copies the text of a line segment to target, leaving out every CR (one
// before LF belongs to the terminator, any other is dropped) and stopping
// at 0x1A, which sets cut. Target may be the segment itself. Returns the
// number of bytes kept.
std::size_t CopyText(char* target, const char* segment, std::size_t size, bool& cut)
{
    const char* endOfText = Find(segment, size, EndOfText);
    cut = endOfText != nullptr;
    const char* const end = cut ? endOfText : segment + size;
    char* out = target;
    for (const char* from = segment; from < end;) {
        const char* cr = Find(from, static_cast<std::size_t>(end - from), CarriageReturn);
        const char* const stop = cr ? cr : end;
        const auto length = static_cast<std::size_t>(stop - from);
        if (out != from)
            std::memmove(out, from, length);
        out += length;
        from = stop + 1;
    }
    return static_cast<std::size_t>(out - target);
}

// Appends a segment's text to line; returns whether 0x1A cut it.
bool AppendText(std::string& line, const char* segment, std::size_t size)
{
    const std::size_t start = line.size();
    line.resize(start + size);
    bool cut = false;
    line.resize(start + CopyText(line.data() + start, segment, size, cut));
    return cut;
}

// Moves line to room of its own for at least needed bytes, advised for
// huge pages. Doubling keeps the copies few; near the end of a 32-bit
// address space, where the doubled room no longer fits but the line
// would, the step shrinks down to what is needed. A fresh string gets
// exactly the room asked, where reserve() would double at least.
void Grow(std::string& line, std::size_t needed)
{
    std::size_t step = line.size();
    for (;;) {
        const std::size_t room =
            std::max(needed, line.size() + std::min(step, line.max_size() - line.size()));
        try {
            std::string grown;
            grown.reserve(room);
            os::AdviseHugePages(grown.data(), grown.capacity());
            grown.append(line);
            line = std::move(grown);
            return;
        } catch (const std::bad_alloc&) {
            if (room == needed)
                throw;
            step /= 2;
        }
    }
}

// Moves line to room of its size, advised like the room it leaves. On a
// failure the line stays as it was.
void Trim(std::string& line)
{
    std::string trimmed;
    // reserve() rounds a short request up to twice the inline room.
    if (line.size() < 2 * trimmed.capacity()) {
        line.shrink_to_fit();
        return;
    }
    trimmed.reserve(line.size());
    os::AdviseHugePages(trimmed.data(), trimmed.capacity());
    os::Prefault(trimmed.data(), line.size());
    trimmed.assign(line);
    line = std::move(trimmed);
}

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t blockSize)
    : source_(source)
    , blockSize_(std::max<std::size_t>(blockSize, 1))
    , block_(new char[blockSize_])
{}

std::size_t LineReader::Read(char* buffer, std::size_t size)
{
    const std::size_t got = atEnd_ ? 0 : source_.Read(buffer, size);
    atEnd_ = got == 0;
    return got;
}

bool LineReader::Refill()
{
    begin_ = 0;
    end_ = Read(block_.get(), blockSize_);
    return end_ > 0;
}

std::optional<std::string> LineReader::ReadLine()
{
    if (begin_ == end_ && !Refill())
        return std::nullopt;
    std::string line = ReadText();
    if (line.capacity() - line.size() > blockSize_) {
        try {
            Trim(line);
        } catch (const std::bad_alloc&) {
            // Where memory runs short, a line held with spare room is
            // better than none.
        }
    }
    return line;
}

std::string LineReader::ReadText()
{
    std::string line;
    bool cut = false;
    for (;;) {
        const char* start = block_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const char* lineFeed = Find(start, available, LineFeed);
        const std::size_t length =
            lineFeed ? static_cast<std::size_t>(lineFeed - start) : available;
        if (!cut)
            cut = AppendText(line, start, length);
        if (lineFeed) {
            begin_ += length + 1;
            return line;
        }
        begin_ = end_;
        if (!cut && line.size() >= blockSize_)
            return ReadLongLine(std::move(line));
        if (!Refill())
            return line;
    }
}

// Lines of one file tend to be alike, so a long line gets room for one
// like the last and a block more: usually it then neither grows nor needs
// trimming, and its bytes are copied just once.
std::string LineReader::ReadLongLine(std::string line)
{
    Grow(line, std::max(line.size(), longLineSize_) + blockSize_);
    line = ReadRestOfLongLine(std::move(line));
    longLineSize_ = line.size();
    return line;
}

std::string LineReader::ReadRestOfLongLine(std::string line)
{
    // The room is made present ahead of the bytes read into it, many pages
    // in one call, up to the size of the last long line or a few
    // megabytes: a shorter line leaves no more than that unused.
    constexpr std::size_t PresentAhead = 4 * 1024 * 1024;
    std::size_t present = 0;
    for (;;) {
        const std::size_t start = line.size();
        if (line.capacity() - start < blockSize_) {
            Grow(line, start + blockSize_);
            present = 0;
        }
        if (start + blockSize_ > present) {
            present = std::min({line.capacity(), start + PresentAhead,
                                std::max(longLineSize_, start + blockSize_)});
            os::Prefault(line.data() + start, present - start);
        }
        line.resize(start + blockSize_);
        const std::size_t got = Read(line.data() + start, blockSize_);
        if (got == 0) {
            line.resize(start);
            return line;
        }
        char* const chunk = line.data() + start;
        const char* lineFeed = Find(chunk, got, LineFeed);
        const std::size_t length = lineFeed ? static_cast<std::size_t>(lineFeed - chunk) : got;
        bool cut = false;
        const std::size_t kept = CopyText(chunk, chunk, length, cut);
        if (lineFeed) {
            // What follows the line end belongs to the next lines.
            end_ = got - length - 1;
            begin_ = 0;
            std::memcpy(block_.get(), lineFeed + 1, end_);
            line.resize(start + kept);
            return line;
        }
        line.resize(start + kept);
        if (cut) {
            SkipToLineEnd();
            return line;
        }
    }
}

void LineReader::SkipToLineEnd()
{
    while (Refill()) {
        if (const char* lineFeed = Find(block_.get(), end_, LineFeed)) {
            begin_ = static_cast<std::size_t>(lineFeed - block_.get()) + 1;
            return;
        }
    }
}

}  // namespace core
