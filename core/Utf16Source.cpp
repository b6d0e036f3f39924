#include "Utf16Source.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
            if (written > 0)
                break;
            Fill();
            continue;
        }
        if (Available() == 0)
            break;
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
    // Text is mostly ASCII: four units at a time, each a zero byte and
    // one below 0x80. The mask is laid out as the bytes are, so the
    // machine's own byte order does not matter.
    static constexpr unsigned char LittleMask[8] = {0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF};
    static constexpr unsigned char BigMask[8] = {0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80, 0xFF, 0x80};
    std::uint64_t mask = 0;
    std::memcpy(&mask, bigEndian_ ? BigMask : LittleMask, 8);
    const std::size_t low = bigEndian_ ? 1 : 0;
    std::size_t written = 0;
    for (;;) {
        const char* raw = raw_.get() + rawBegin_;
        while (Available() >= 8 && size - written >= 4) {
            std::uint64_t word = 0;
            std::memcpy(&word, raw, 8);
            if (word & mask)
                break;
            out[written] = raw[low];
            out[written + 1] = raw[low + 2];
            out[written + 2] = raw[low + 4];
            out[written + 3] = raw[low + 6];
            written += 4;
            raw += 8;
            rawBegin_ += 8;
        }
        if (size - written < MaxCharacter || Available() == 0 ||
            (Available() < MaxCharacter && !sourceDone_))
            return written;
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
