// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace core {

// Number of bytes in the UTF-8 sequence that a lead byte starts, 0 for a
// byte that cannot start one.
std::size_t Utf8SequenceLength(std::uint8_t lead);

// Whether the second byte of a sequence fits its lead byte; the allowed
// ranges rule out overlong forms, surrogates and code points above U+10FFFF.
bool Utf8SecondByteFits(std::uint8_t lead, std::uint8_t second);

// Whether bytes that arrive in pieces are well-formed UTF-8: no stray or
// missing continuation bytes, overlong forms, surrogates or code points
// above U+10FFFF. A sequence may be split between two pieces. Once a
// fault is found, later pieces are not looked at.
class Utf8Check {
public:
    void Add(std::string_view bytes);
    // Whether all the bytes added so far are well-formed as a whole.
    bool WellFormed() const { return good_ && wanted_ == 0; }

private:
    bool good_ = true;
    std::size_t wanted_ = 0;  // continuation bytes still owed by the last sequence
    std::uint8_t lead_ = 0;   // its lead byte, while its second byte is owed
};

// Whether bytes are well-formed UTF-8, as Utf8Check finds.
bool IsWellFormedUtf8(std::string_view bytes);

// The number of bytes that the first count characters of well-formed
// UTF-8 take (all of it when it holds fewer).
std::size_t Utf8Length(std::string_view bytes, std::size_t count);

}  // namespace core
