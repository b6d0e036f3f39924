// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "OsMemory.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// The bytes of one line: a short line in a string, a long one in page memory
// of its own that the line reader fills in place, so that its bytes are
// copied once, from the file, and then only moved. With them goes the one
// reading of the line that both its display and its save follow: whether
// it is well-formed UTF-8, found once, when the line is made.
class LineBytes {
public:
    LineBytes() = default;
    // These look at every byte to find whether the line is UTF-8.
    LineBytes(std::string text);
    LineBytes(const char* text);
    // The first size bytes of memory.
    LineBytes(os::PageMemory memory, std::size_t size);

    // For those that already know, as the line reader does.
    LineBytes(std::string text, bool utf8, bool mayHoldNul)
        : text_(std::move(text))
        , utf8_(utf8)
        , mayHoldNul_(mayHoldNul)
    {}
    LineBytes(os::PageMemory memory, std::size_t size, bool utf8, bool mayHoldNul)
        : memory_(std::move(memory))
        , memoryUsed_(size)
        , utf8_(utf8)
        , mayHoldNul_(mayHoldNul)
    {}

    std::string_view View() const
    {
        return memory_.Data() ? std::string_view(memory_.Data(), memoryUsed_)
                              : std::string_view(text_);
    }
    std::size_t Size() const { return View().size(); }
    // Whether the bytes are well-formed UTF-8; else they are in the ANSI
    // code page.
    bool IsUtf8() const { return utf8_; }
    // False only where the bytes are known to hold no NUL, which spares a
    // look at every byte of a long line.
    bool MayHoldNul() const { return mayHoldNul_; }
    // The memory held for the bytes.
    std::size_t CapacityBytes() const { return memory_.Data() ? memory_.Size() : text_.capacity(); }

    // Keeps the first size bytes and gives back the memory of the rest,
    // which would otherwise stay with the line for good. A line of UTF-8
    // cut at a character's start stays UTF-8 without a look; any other is
    // looked at again.
    void Cut(std::size_t size);

private:
    std::string text_;
    os::PageMemory memory_;
    std::size_t memoryUsed_ = 0;
    bool utf8_ = true;
    bool mayHoldNul_ = true;
};

}  // namespace core
