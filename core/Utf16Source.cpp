// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf16Source.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace core {
namespace {

// A surrogate pair takes four bytes: a character never needs more.
constexpr std::size_t MaxCharacter = 4;

std::size_t Encode(char* out, std::uint32_t value)
{
    if (value < 0x80) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    if (value < 0x800) {
        out[0] = static_cast<char>(0xC0 | value >> 6);
        out[1] = static_cast<char>(0x80 | (value & 0x3F));
        return 2;
    }
    if (value < 0x10000) {
        out[0] = static_cast<char>(0xE0 | value >> 12);
        out[1] = static_cast<char>(0x80 | (value >> 6 & 0x3F));
        out[2] = static_cast<char>(0x80 | (value & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | value >> 18);
    out[1] = static_cast<char>(0x80 | (value >> 12 & 0x3F));
    out[2] = static_cast<char>(0x80 | (value >> 6 & 0x3F));
    out[3] = static_cast<char>(0x80 | (value & 0x3F));
    return 4;
}

// The overlong three-byte form of an odd byte's value, which UTF-8 forbids.
std::size_t EncodeOddByte(char* out, std::uint8_t value)
{
    out[0] = static_cast<char>(0xE0);
    out[1] = static_cast<char>(0x80 | value >> 6);
    out[2] = static_cast<char>(0x80 | (value & 0x3F));
    return 3;
}

// Text is mostly ASCII: sixteen units at a time. Writes their bytes to
// out when each unit is below 0x80; else writes nothing and fails.
constexpr std::size_t Run = 16;

#if defined(__SSE2__) || defined(_M_X64)
// x86 is little-endian: a lane holds a unit of UTF-16 LE.
bool AsciiRun(const char* units, bool bigEndian, char* out)
{
    __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units));
    __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + 16));
    if (bigEndian) {
        first = _mm_or_si128(_mm_srli_epi16(first, 8), _mm_slli_epi16(first, 8));
        second = _mm_or_si128(_mm_srli_epi16(second, 8), _mm_slli_epi16(second, 8));
    }
    const __m128i high =
        _mm_and_si128(_mm_or_si128(first, second), _mm_set1_epi16(static_cast<short>(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF) {
        return false;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
    return true;
}
#else
// The mask is laid out as the bytes are, so the machine's own byte order
// does not matter.
bool AsciiRun(const char* units, bool bigEndian, char* out)
{
    static constexpr unsigned char LittleMask[8] = {0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF};
    static constexpr unsigned char BigMask[8] = {0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80};
    std::uint64_t mask = 0;
    std::memcpy(&mask, bigEndian ? BigMask : LittleMask, 8);
    std::uint64_t words[4];
    std::memcpy(words, units, sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) & mask) {
        return false;
    }
    const std::size_t low = bigEndian ? 1 : 0;
    for (std::size_t k = 0; k < Run; ++k) {
        out[k] = units[2 * k + low];
    }
    return true;
}
#endif

bool IsHighSurrogate(std::uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(std::uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

Utf16Source::Utf16Source(ByteSource& source, bool bigEndian, std::string_view head)
    : source_(source)
    , bigEndian_(bigEndian)
    , raw_(new char[RawSize])
{
    std::memcpy(raw_.get(), head.data(), std::min(head.size(), RawSize));
    rawEnd_ = std::min(head.size(), RawSize);
}

// Keeps what is left unconverted (less than a surrogate pair) and adds
// what one read of the source gives.
void Utf16Source::Fill()
{
    std::memmove(raw_.get(), raw_.get() + rawBegin_, Available());
    rawEnd_ = Available();
    rawBegin_ = 0;
    const std::size_t got = source_.Read(raw_.get() + rawEnd_, RawSize - rawEnd_);
    sourceDone_ = got == 0;
    rawEnd_ += got;
}

std::size_t Utf16Source::Read(char* buffer, std::size_t size)
{
    std::size_t written = std::min(size, heldEnd_ - heldBegin_);
    std::memcpy(buffer, held_ + heldBegin_, written);
    heldBegin_ += written;
    while (written < size) {
        // A unit is converted only when the one after it is there too, or
        // the stream has ended: it may be half of a pair.
        if (Available() < MaxCharacter && !sourceDone_) {
            if (written > 0) {
                break;
            }
            Fill();
            continue;
        }
        if (Available() == 0) {
            break;
        }
        if (size - written >= MaxCharacter) {
            written += Convert(buffer + written, size - written);
            continue;
        }
        heldEnd_ = NextCharacter(held_);
        heldBegin_ = std::min(heldEnd_, size - written);
        std::memcpy(buffer + written, held_, heldBegin_);
        written += heldBegin_;
    }
    return written;
}

// Converts characters while they surely fit into size bytes and their
// units are there; returns the bytes written.
std::size_t Utf16Source::Convert(char* out, std::size_t size)
{
    std::size_t written = 0;
    for (;;) {
        const char* const raw = raw_.get() + rawBegin_;
        const std::size_t runs = std::min(Available() / (2 * Run), (size - written) / Run);
        std::size_t run = 0;
        while (run < runs && AsciiRun(raw + 2 * Run * run, bigEndian_, out + written + Run * run)) {
            ++run;
        }
        written += Run * run;
        rawBegin_ += 2 * Run * run;
        if (size - written < MaxCharacter || Available() == 0 ||
            (Available() < MaxCharacter && !sourceDone_)) {
            return written;
        }
        written += NextCharacter(out + written);
    }
}

// Converts the next character, or the odd last byte; returns its bytes.
std::size_t Utf16Source::NextCharacter(char* out)
{
    const auto* raw = reinterpret_cast<const std::uint8_t*>(raw_.get() + rawBegin_);
    const auto unitAt = [&](std::size_t at) -> std::uint32_t {
        return bigEndian_ ? raw[at] << 8 | raw[at + 1] : raw[at + 1] << 8 | raw[at];
    };
    if (Available() == 1) {
        ++rawBegin_;
        return EncodeOddByte(out, raw[0]);
    }
    const std::uint32_t unit = unitAt(0);
    if (IsHighSurrogate(unit) && Available() >= 4 && IsLowSurrogate(unitAt(2))) {
        rawBegin_ += 4;
        return Encode(out, 0x10000 + ((unit - 0xD800) << 10) + (unitAt(2) - 0xDC00));
    }
    rawBegin_ += 2;
    return Encode(out, unit);
}

}  // namespace core
