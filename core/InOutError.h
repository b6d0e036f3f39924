// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

namespace core {

// An input or output failure: a Windows-style error code and the text
// that goes with it ("File not found" for 2, "I/O error 112" for a code
// without a text of its own).
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(int errorCode);

    int ErrorCode() const noexcept { return errorCode_; }

    static std::string TextFor(int errorCode);

private:
    int errorCode_;
};

}  // namespace core
