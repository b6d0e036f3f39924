#include "LineReader.h"

#include <algorithm>
#include <cstring>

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
// at 0x1A, which sets cut. Target may be the segment itself or lie before
// it. Returns the number of bytes kept.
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

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t blockSize)
    : source_(source), blockSize_(std::max<std::size_t>(blockSize, 1)), block_(new char[blockSize_])
{
}

// Fills the whole block unless the input ends first, so that a long line
// spans as few blocks as its length allows, however short the reads are.
bool LineReader::Refill()
{
    begin_ = 0;
    end_ = 0;
    while (end_ < blockSize_ && !atEnd_) {
        const std::size_t got = source_.Read(block_.get() + end_, blockSize_ - end_);
        atEnd_ = got == 0;
        end_ += got;
    }
    return end_ > 0;
}

std::optional<std::string> LineReader::ReadLine()
{
    if (begin_ == end_ && !Refill())
        return std::nullopt;
    char* const start = block_.get() + begin_;
    const char* lineFeed = Find(start, end_ - begin_, LineFeed);
    if (!lineFeed)
        return ReadSpanningLine();
    const auto length = static_cast<std::size_t>(lineFeed - start);
    bool cut = false;
    const std::size_t textSize = CopyText(start, start, length, cut);
    begin_ += length + 1;
    return std::string(start, textSize);
}

// The line runs past the end of the block: its text is gathered at the
// front of this block and of the next ones until its LF turns up. The
// block with the LF stays the current one, for the lines after it.
std::string LineReader::ReadSpanningLine()
{
    bool cut = false;
    KeepBlock(CopyText(block_.get(), block_.get() + begin_, end_ - begin_, cut));
    while (!cut && Refill()) {
        char* const text = block_.get();
        const char* lineFeed = Find(text, end_, LineFeed);
        const auto length = lineFeed ? static_cast<std::size_t>(lineFeed - text) : end_;
        const std::size_t textSize = CopyText(text, text, length, cut);
        if (lineFeed) {
            begin_ = length + 1;
            return Join({text, textSize});
        }
        KeepBlock(textSize);
    }
    std::string line = Join({});
    if (cut)
        SkipToLineEnd();
    return line;
}

// Sets the current block aside as a piece of the line and takes another.
void LineReader::KeepBlock(std::size_t textSize)
{
    Block next;
    if (spare_.empty()) {
        next.reset(new char[blockSize_]);
    } else {
        next = std::move(spare_.back());
        spare_.pop_back();
    }
    pieces_.push_back({std::move(block_), textSize});
    block_ = std::move(next);
    begin_ = 0;
    end_ = 0;
}

// Makes the line's string at its final size at once: no slack, no growth.
std::string LineReader::Join(std::string_view last)
{
    std::size_t size = last.size();
    for (const Piece& piece : pieces_)
        size += piece.size;
    std::string line;
    line.reserve(size);
    for (Piece& piece : pieces_) {
        line.append(piece.block.get(), piece.size);
        spare_.push_back(std::move(piece.block));
    }
    line.append(last);
    pieces_.clear();
    return line;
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
