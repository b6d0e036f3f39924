#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// Windows-1250, the Hungarian ANSI code page.
QString DecodeWindows1250(std::string_view bytes);

// The start of a line as a list shows it, at most maxChars characters:
// UTF-8 when the bytes shown are well-formed UTF-8 (no overlong forms,
// surrogates or code points above U+10FFFF), Windows-1250
// otherwise. Only the start is looked at, so a line of megabytes costs
// no more than a short one.
QString DisplayText(std::string_view line, std::size_t maxChars);
