// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "InOutError.h"

#include <cstdio>

namespace core {

// Builds the exception's text from its code once, at construction, and keeps the code beside it.
EInOutError::EInOutError(int errorCode)
    : std::runtime_error(TextFor(errorCode))
    , errorCode_(errorCode)
{}

std::string EInOutError::TextFor(int errorCode)
{
    switch (errorCode) {
    case code::FileNotFound: return "File not found";
    case code::InvalidFileName: return "Invalid filename";
    case code::TooManyOpenFiles: return "Too many open files";
    case code::AccessDenied: return "File access denied";
    // Named codes without a case also end here: 8 gives "I/O error 8".
    default: {
        // Even -2147483648 needs only 22 bytes, NUL included.
        char text[32];
        std::snprintf(text, sizeof text, "I/O error %d", errorCode);
        return text;
    }
    }
}

}  // namespace core
