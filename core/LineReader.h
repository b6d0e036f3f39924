#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Where the line reader's bytes come from: a file, or memory in tests.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to size bytes; returns 0 at the end.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// Splits a byte stream into the lines of a source file: LF or CR LF ends
// a line, any other CR is dropped, 0x1A ends a line's text and the rest of
// that line is skipped, and the last line needs no terminator. NUL bytes
// stay in the line.
//
// Bytes are read in blocks of blockSize. A line that outgrows its block
// is gathered in further blocks, kept for reuse by later lines, until its
// end is found; only then is its string made, at the size of its text.
// So every line comes back with no room to spare (beyond what the string
// itself rounds up to): on Windows unused room would be committed memory.
class LineReader {
public:
    static constexpr std::size_t DefaultBlockSize = 256 * 1024;

    explicit LineReader(ByteSource& source, std::size_t blockSize = DefaultBlockSize);

    // The next line, or nothing when the read starts at the end of the
    // input: only lines that the input really holds are returned.
    std::optional<std::string> ReadLine();

private:
    using Block = std::unique_ptr<char[]>;
    // A block that holds part of the line being read: its text is at the
    // front, size bytes of it.
    struct Piece {
        Block block;
        std::size_t size;
    };

    bool Refill();
    std::string ReadSpanningLine();
    void KeepBlock(std::size_t textSize);
    std::string Join(std::string_view last);
    void SkipToLineEnd();

    ByteSource& source_;
    const std::size_t blockSize_;
    Block block_;
    std::size_t begin_ = 0;  // the unread bytes of block_ are [begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    std::vector<Piece> pieces_;  // of the line being read, in order
    std::vector<Block> spare_;   // blocks that a long line used, for the next
};

}  // namespace core
