#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// Whether bytes are well-formed UTF-8: no stray or missing continuation
// bytes, overlong forms, surrogates or code points above U+10FFFF.
bool IsWellFormedUtf8(std::string_view bytes);

// The number of bytes that the first count characters of well-formed
// UTF-8 take (all of it when it holds fewer).
std::size_t Utf8Length(std::string_view bytes, std::size_t count);

}  // namespace core
