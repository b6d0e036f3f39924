// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineReader.h"

#include "OsMemory.h"
#include "Utf16Source.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace core {
namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfText = '\x1A';

const char* Find(const char* begin, std::size_t size, char byte)
{
    return static_cast<const char*>(std::memchr(begin, byte, size));
}

constexpr std::string_view Utf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view Utf16LittleMark = "\xFF\xFE";
constexpr std::string_view Utf16BigMark = "\xFE\xFF";

// What a search for the next stop passed on its way: whether those bytes
// may hold one from 0x80 (ASCII needs no UTF-8 check) or a NUL.
struct Passed {
    bool nonAscii = true;
    bool nul = true;
};

// The first LF, CR or 0x1A in [from, end), or end.
const char* FindStop(const char* from, const char* end, Passed& passed)
{
    passed = Passed();
    const char* stop = end;
    for (const char byte : {LineFeed, CarriageReturn, EndOfText}) {
        if (const char* found = Find(from, static_cast<std::size_t>(stop - from), byte)) {
            stop = found;
        }
    }
    return stop;
}

#if defined(__x86_64__) && defined(__GNUC__)
// The top bits of the 64 bytes of low and upper, the first byte's lowest.
__attribute__((target("avx2"))) std::uint64_t Mask64(__m256i low, __m256i upper)
{
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(upper))} << 32;
}

// FindStop for text of megabytes: once through instead of five times (the
// three searches, the UTF-8 check's pass and the list's search for NUL), 64
// bytes a step, learning what the bytes before the stop hold. Compared as
// signed bytes, those from 0x80 are below the space, as the stops and NUL
// are: one comparison passes a step of printable ASCII.
__attribute__((target("avx2,bmi"))) const char* FindStopAvx2(const char* from, const char* end,
                                                             Passed& passed)
{
    const __m256i space = _mm256_set1_epi8(' ');
    const __m256i nul = _mm256_setzero_si256();
    const __m256i stops[] = {_mm256_set1_epi8(LineFeed), _mm256_set1_epi8(CarriageReturn),
                             _mm256_set1_epi8(EndOfText)};
    std::uint64_t high = 0;
    std::uint64_t nuls = 0;
    const char* at = from;
    for (; end - at >= 64; at += 64) {
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
        const __m256i upper = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
        const __m256i unusual =
            _mm256_or_si256(_mm256_cmpgt_epi8(space, low), _mm256_cmpgt_epi8(space, upper));
        if (_mm256_testz_si256(unusual, unusual)) {
            continue;
        }
        __m256i lowStops = _mm256_setzero_si256();
        __m256i upperStops = _mm256_setzero_si256();
        for (const __m256i stop : stops) {
            lowStops = _mm256_or_si256(lowStops, _mm256_cmpeq_epi8(low, stop));
            upperStops = _mm256_or_si256(upperStops, _mm256_cmpeq_epi8(upper, stop));
        }
        const std::uint64_t found = Mask64(lowStops, upperStops);
        const std::uint64_t before = found ? (found & -found) - 1 : ~std::uint64_t{0};
        high |= Mask64(low, upper) & before;
        nuls |= Mask64(_mm256_cmpeq_epi8(low, nul), _mm256_cmpeq_epi8(upper, nul)) & before;
        if (found) {
            passed = {high != 0, nuls != 0};
            return at + _tzcnt_u64(found);
        }
    }
    for (; at < end && *at != LineFeed && *at != CarriageReturn && *at != EndOfText; ++at) {
        high |= static_cast<unsigned char>(*at) >= 0x80;
        nuls |= *at == '\0';
    }
    passed = {high != 0, nuls != 0};
    return at;
}

bool HasAvx2()
{
    static const bool has =
        (__builtin_cpu_init(), __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi"));
    return has;
}
#endif

// The text of a line segment as CopyText left it: size bytes kept, and the
// LF that ends the line, if the segment holds it.
struct CopiedText {
    std::size_t size;
    const char* lineFeed;
};

// Copies the text of a line segment to target, up to the segment's end or
// its first LF, leaving out every CR (one before LF belongs to the
// terminator, any other is dropped) and stopping at 0x1A, which sets cut.
// Target may be the segment itself. What is learnt of the line is learnt
// from the bytes kept while they are fresh in the cache.
CopiedText CopyText(char* target, const char* segment, std::size_t size, bool& cut,
                    LineFindings& findings)
{
#if defined(__x86_64__) && defined(__GNUC__)
    const auto find = HasAvx2() ? FindStopAvx2 : FindStop;
#else
    const auto find = FindStop;
#endif
    const char* const end = segment + size;
    char* out = target;
    cut = false;
    for (const char* from = segment;;) {
        Passed passed;
        const char* const stop = find(from, end, passed);
        const auto length = static_cast<std::size_t>(stop - from);
        if (out != from) {
            std::memmove(out, from, length);
        }
        // ASCII passes the check, unless a sequence before it wants its bytes.
        if (passed.nonAscii || !findings.utf8.WellFormed()) {
            findings.utf8.Add({out, length});
        }
        findings.mayHoldNul = findings.mayHoldNul || passed.nul;
        out += length;
        const auto kept = static_cast<std::size_t>(out - target);
        if (stop == end) {
            return {kept, nullptr};
        }
        if (*stop == LineFeed) {
            return {kept, stop};
        }
        if (*stop == EndOfText) {
            cut = true;
            return {kept, Find(stop, static_cast<std::size_t>(end - stop), LineFeed)};
        }
        from = stop + 1;
    }
}

// Grows the memory of a line of size bytes to hold at least needed bytes.
// Doubling keeps the moves few; near the end of a 32-bit address space,
// where the doubled memory no longer fits but the line would, the step
// shrinks down to what is needed.
void Grow(os::PageMemory& memory, std::size_t size, std::size_t needed)
{
    std::size_t step = size;
    for (;;) {
        const std::size_t wanted =
            std::max(needed, size + std::min(step, std::numeric_limits<std::size_t>::max() - size));
        try {
            memory.Grow(wanted);
            return;
        } catch (const std::bad_alloc&) {
            if (wanted == needed) {
                throw;
            }
            step /= 2;
        }
    }
}

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t blockSize)
    : source_(source)
    , blockSize_(std::max<std::size_t>(blockSize, 1))
    , block_(new char[blockSize_])
{}

// Reads the first bytes to see whether a mark tells the encoding.
void LineReader::Start()
{
    while (headEnd_ < sizeof head_) {
        const std::size_t got = source_.Read(head_ + headEnd_, sizeof head_ - headEnd_);
        if (got == 0) {
            break;
        }
        headEnd_ += got;
    }
    const std::string_view head(head_, headEnd_);
    input_ = &source_;
    if (head.substr(0, Utf8Mark.size()) == Utf8Mark) {
        headBegin_ = Utf8Mark.size();
    } else if (head.substr(0, 2) == Utf16LittleMark || head.substr(0, 2) == Utf16BigMark) {
        decoder_ = std::make_unique<Utf16Source>(source_, head.substr(0, 2) == Utf16BigMark,
                                                 head.substr(2));
        input_ = decoder_.get();
        headBegin_ = headEnd_;
    }
}

std::size_t LineReader::Read(char* buffer, std::size_t size)
{
    if (!input_) {
        Start();
    }
    // The first bytes, when they were no mark, come first, and the first
    // block is then filled as any other.
    const std::size_t fromHead = std::min(size, headEnd_ - headBegin_);
    std::memcpy(buffer, head_ + headBegin_, fromHead);
    headBegin_ += fromHead;
    const std::size_t got =
        fromHead +
        (atEnd_ || fromHead == size ? 0 : input_->Read(buffer + fromHead, size - fromHead));
    atEnd_ = got == 0;
    return got;
}

bool LineReader::Refill()
{
    begin_ = 0;
    end_ = Read(block_.get(), blockSize_);
    return end_ > 0;
}

std::optional<LineBytes> LineReader::ReadLine()
{
    if (begin_ == end_ && !Refill()) {
        return std::nullopt;
    }
    return ReadText();
}

LineBytes LineReader::ReadText()
{
    found_ = LineFindings();
    std::string line;
    bool cut = false;
    for (;;) {
        const char* start = block_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const char* lineFeed = Find(start, available, LineFeed);
        const std::size_t length =
            lineFeed ? static_cast<std::size_t>(lineFeed - start) : available;
        if (!lineFeed && !cut && line.size() + available >= blockSize_) {
            begin_ = end_;
            return ReadLongLine(line, {start, available});
        }
        if (!cut) {
            const std::size_t at = line.size();
            line.resize(at + length);
            line.resize(at + CopyText(line.data() + at, start, length, cut, found_).size);
        }
        if (lineFeed) {
            begin_ += length + 1;
            break;
        }
        begin_ = end_;
        if (!Refill()) {
            break;
        }
    }
    // A line cut by 0x1A may have grown its string to twice its size.
    if (line.capacity() - line.size() > blockSize_) {
        line.shrink_to_fit();
    }
    return LineBytes(std::move(line), found_.utf8.WellFormed(), found_.mayHoldNul);
}

// Lines of one file tend to be alike, so a long line gets memory for one
// like the last and a block more: usually it then never grows, and what
// it does not fill is given back. With nothing to go by, the first gets
// a huge page at least: grown from less, its first megabytes would stay
// in small pages. The line so far is head, then the text of segment.
LineBytes LineReader::ReadLongLine(std::string_view head, std::string_view segment)
{
    const std::size_t expected = longLineSize_ ? longLineSize_ + blockSize_ : os::HugeSize;
    os::PageMemory memory(std::max(head.size() + segment.size() + blockSize_, expected));
    std::memcpy(memory.Data(), head.data(), head.size());
    bool cut = false;
    std::size_t size =
        head.size() +
        CopyText(memory.Data() + head.size(), segment.data(), segment.size(), cut, found_).size;
    if (cut) {
        SkipToLineEnd();
    } else {
        size = ReadRestOfLongLine(memory, size);
    }
    memory.Shrink(size);
    longLineSize_ = size;
    return LineBytes(std::move(memory), size, found_.utf8.WellFormed(), found_.mayHoldNul);
}

// Reads the rest of a long line straight into its memory; returns its size.
std::size_t LineReader::ReadRestOfLongLine(os::PageMemory& memory, std::size_t size)
{
    // The memory is made present ahead of the bytes read into it, many pages
    // in one call, up to the size of the last long line or a few
    // megabytes: a shorter line leaves no more than that unused.
    constexpr std::size_t PresentAhead = 4 * 1024 * 1024;
    std::size_t present = size;
    for (;;) {
        if (memory.Size() - size < blockSize_) {
            Grow(memory, size, size + blockSize_);
        }
        // Around the end expected, bytes are read into the block and only
        // the line's are copied: read into the memory, the next line's bytes
        // would make a huge page present beyond the line's end.
        const bool nearEnd = size + blockSize_ > longLineSize_ && size < longLineSize_ + blockSize_;
        if (!nearEnd && size + blockSize_ > present) {
            present = std::min(
                {memory.Size(), size + PresentAhead, std::max(longLineSize_, size + blockSize_)});
            os::Prefault(memory.Data() + size, present - size);
        }
        char* const target = memory.Data() + size;
        char* const chunk = nearEnd ? block_.get() : target;
        const std::size_t got = Read(chunk, blockSize_);
        if (got == 0) {
            return size;
        }
        bool cut = false;
        const auto [kept, lineFeed] = CopyText(target, chunk, got, cut, found_);
        if (lineFeed) {
            const auto length = static_cast<std::size_t>(lineFeed - chunk);
            // What follows the line end belongs to the next lines.
            if (nearEnd) {
                begin_ = length + 1;
                end_ = got;
            } else {
                end_ = got - length - 1;
                begin_ = 0;
                std::memcpy(block_.get(), lineFeed + 1, end_);
            }
            return size + kept;
        }
        size += kept;
        if (cut) {
            SkipToLineEnd();
            return size;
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
