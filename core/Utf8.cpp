// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Utf8.h"

#include <cstdint>
#include <cstring>

namespace core {
namespace {

// Lines of megabytes are mostly ASCII: eight bytes at a time.
std::size_t AsciiRun(const char* bytes, std::size_t size)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080u;
    std::size_t at = 0;
    // One test of the four words ORed together covers 32 bytes. On a hit, at stays at the block's
    // start and the finer loops below narrow it down.
    for (; at + 32 <= size; at += 32) {
        std::uint64_t words[4];
        std::memcpy(words, bytes + at, 32);
        if ((words[0] | words[1] | words[2] | words[3]) & HighBits) {
            break;
        }
    }
    for (; at + 8 <= size; at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, 8);
        if (word & HighBits) {
            break;
        }
    }
    // Takes the last bytes, fewer than eight, or walks up to the non-ASCII byte inside the word
    // that stopped the loop above.
    while (at < size && static_cast<std::uint8_t>(bytes[at]) < 0x80) {
        ++at;
    }
    return at;
}

}  // namespace

std::size_t Utf8SequenceLength(std::uint8_t lead)
{
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out: they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

bool Utf8SecondByteFits(std::uint8_t lead, std::uint8_t second)
{
    // E0 9F BF would be U+07FF, which fits two bytes; ED A0 80 would be the surrogate U+D800; F4
    // 90 80 80 would be U+110000.
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return second >= 0x80 && second <= 0xBF;
    }
}

void Utf8Check::Add(std::string_view bytes)
{
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t at = 0;
    while (good_ && at < size) {
        if (wanted_ > 0) {
            const auto next = static_cast<std::uint8_t>(data[at++]);
            // lead_ is nonzero only before a sequence's second byte; later bytes need just the
            // continuation pattern.
            good_ = lead_ ? Utf8SecondByteFits(lead_, next) : (next & 0xC0) == 0x80;
            lead_ = 0;
            --wanted_;
            continue;
        }
        at += AsciiRun(data + at, size - at);
        if (at == size) {
            return;
        }
        const auto lead = static_cast<std::uint8_t>(data[at++]);
        const std::size_t length = Utf8SequenceLength(lead);
        good_ = length > 0;
        // Lead 0xE2 has length 3, so two bytes are owed, if need be from the next Add.
        wanted_ = good_ ? length - 1 : 0;
        lead_ = lead;
    }
}

bool IsWellFormedUtf8(std::string_view bytes)
{
    Utf8Check check;
    check.Add(bytes);
    return check.WellFormed();
}

std::size_t Utf8Length(std::string_view bytes, std::size_t count)
{
    std::size_t at = 0;
    for (; count > 0 && at < bytes.size(); --count) {
        at += Utf8SequenceLength(static_cast<std::uint8_t>(bytes[at]));
    }
    // A last sequence cut short would carry at past the end.
    return at < bytes.size() ? at : bytes.size();
}

}  // namespace core
