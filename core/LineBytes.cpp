// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LineBytes.h"

#include "Utf8.h"

namespace core {

// Settles whether a line is UTF-8 when it is made and again after a cut that may change the
// answer. The checks read members already filled, which relies on their declaration order.
LineBytes::LineBytes(std::string text)
    : text_(std::move(text))
    , utf8_(IsWellFormedUtf8(text_))
{}

LineBytes::LineBytes(const char* text)
    : LineBytes(std::string(text))
{}

LineBytes::LineBytes(os::PageMemory memory, std::size_t size)
    : memory_(std::move(memory))
    , memoryUsed_(size)
    , utf8_(IsWellFormedUtf8(View()))
{}

void LineBytes::Cut(std::size_t size)
{
    if (size >= Size()) {
        return;
    }
    // Read before the cut drops this byte. Cutting C3 A9 at 1 finds A9, a continuation byte, so
    // the rest is checked again.
    const bool atCharacterStart = (static_cast<unsigned char>(View()[size]) & 0xC0) != 0x80;
    if (memory_.Data()) {
        memory_.Shrink(size);
        memoryUsed_ = size;
    } else {
        text_.resize(size);
        text_.shrink_to_fit();
    }
    if (!utf8_ || !atCharacterStart) {
        utf8_ = IsWellFormedUtf8(View());
    }
}

}  // namespace core
