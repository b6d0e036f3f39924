// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stdexcept>
#include <string>

namespace core {

// The Windows-style codes that mean something of their own; any other
// code is the system's number for the failure. The one table of them:
// Windows' own errors are these numbers already, and Linux maps each
// errno onto them in one place (LinuxCalls.cpp, TransferCode and
// OpenCode).
namespace code {
inline constexpr int FileNotFound = 2;
inline constexpr int InvalidFileName = 3;
inline constexpr int TooManyOpenFiles = 4;
inline constexpr int AccessDenied = 5;
inline constexpr int NotEnoughMemory = 8;    // Windows' ERROR_NOT_ENOUGH_MEMORY
inline constexpr int SharingViolation = 32;  // Windows' ERROR_SHARING_VIOLATION
inline constexpr int BrokenPipe = 109;       // Windows' ERROR_BROKEN_PIPE
inline constexpr int IoDeviceError = 1117;   // Windows' ERROR_IO_DEVICE
}  // namespace code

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
