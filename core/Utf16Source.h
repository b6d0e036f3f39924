// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ByteSource.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace core {

// The UTF-8 form of a UTF-16 byte stream (its mark already taken off), so
// that lines are split, held and saved as for any UTF-8 source. A unit
// that is no character (a surrogate without its other half) and an odd
// last byte are written in the three-byte form that UTF-8 would give a
// unit of their value: bytes that no UTF-8 reading accepts, so that their
// line is read as other bytes are, and nothing is dropped.
//
// Holds a buffer of RawSize bytes, twice the line reader's block, so that
// a read gives it a whole block of ASCII text; every unit is converted
// once, straight into the caller's buffer.
class Utf16Source final : public ByteSource {
public:
    static constexpr std::size_t RawSize = 2 * ReadBlockSize;

    // head: bytes of the stream that were read before the source's rest.
    Utf16Source(ByteSource& source, bool bigEndian, std::string_view head);

    std::size_t Read(char* buffer, std::size_t size) override;

private:
    std::size_t Available() const { return rawEnd_ - rawBegin_; }
    void Fill();
    std::size_t Convert(char* out, std::size_t size);
    std::size_t NextCharacter(char* out);

    ByteSource& source_;
    const bool bigEndian_;
    std::unique_ptr<char[]> raw_;
    std::size_t rawBegin_ = 0;  // the unconverted bytes of raw_ are [rawBegin_, rawEnd_)
    std::size_t rawEnd_ = 0;
    bool sourceDone_ = false;
    char held_[4] = {};  // a character's bytes that did not fit the last read
    std::size_t heldBegin_ = 0;
    std::size_t heldEnd_ = 0;
};

}  // namespace core
