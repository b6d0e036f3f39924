// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ByteSource.h"
#include "LineBytes.h"
#include "Utf8.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace core {

// What is learnt of a line's text as it is copied.
struct LineFindings {
    Utf8Check utf8;
    bool mayHoldNul = false;
};

// Splits a byte stream into the lines of a source file: LF or CR LF ends
// a line, any other CR is dropped, 0x1A ends a line's text and the rest of
// that line is skipped, and the last line needs no terminator. NUL bytes
// stay in the line.
//
// A stream that starts with a byte-order mark is text in its encoding:
// after the UTF-8 mark (EF BB BF), which is skipped, its bytes are read as
// they are; after FF FE or FE FF, UTF-16 LE or BE, it is read as its UTF-8
// form (Utf16Source), and the rules above apply to its characters. Without
// a mark the bytes are read as they are. Each line comes with whether it
// is well-formed UTF-8 and whether it may hold a NUL, found as its bytes
// are copied.
//
// Bytes are read in blocks of blockSize. A line that outgrows a block is
// read straight into page memory of its own (os::PageMemory) from then on. Each line
// comes back with at most a block or a page of spare room (or the
// string's own inline buffer): more is given back, since Windows commits
// all of it.
class LineReader {
public:
    static constexpr std::size_t DefaultBlockSize = ReadBlockSize;

    explicit LineReader(ByteSource& source, std::size_t blockSize = DefaultBlockSize);

    // The next line, or nothing when the read starts at the end of the
    // input: only lines that the input really holds are returned.
    std::optional<LineBytes> ReadLine();

private:
    void Start();
    bool Refill();
    LineBytes ReadText();
    LineBytes ReadLongLine(std::string_view head, std::string_view segment);
    std::size_t ReadRestOfLongLine(os::PageMemory& memory, std::size_t size);
    void SkipToLineEnd();
    std::size_t Read(char* buffer, std::size_t size);

    ByteSource& source_;
    const std::size_t blockSize_;
    std::size_t longLineSize_ = 0;  // of the last line that outgrew a block
    std::unique_ptr<char[]> block_;
    std::size_t begin_ = 0;  // the unread bytes of block_ are [begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    ByteSource* input_ = nullptr;  // source_, or its UTF-8 form; none before Start
    std::unique_ptr<ByteSource> decoder_;
    char head_[3] = {};  // the first bytes, read to look for a mark
    std::size_t headBegin_ = 0;
    std::size_t headEnd_ = 0;
    LineFindings found_;  // of the line being read
};

}  // namespace core
