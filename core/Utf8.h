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

// Whether bytes are well-formed UTF-8: no stray or missing continuation
// bytes, overlong forms, surrogates or code points above U+10FFFF.
bool IsWellFormedUtf8(std::string_view bytes);

// The number of bytes that the first count characters of well-formed
// UTF-8 take (all of it when it holds fewer).
std::size_t Utf8Length(std::string_view bytes, std::size_t count);

}  // namespace core
