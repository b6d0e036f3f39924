#include "OsFile.h"

#include <algorithm>
#include <string>

#include "InOutError.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace core::os {

namespace {

// One ReadFile or WriteFile call moves at most this much: large enough
// to cost nothing per call, small enough for a DWORD and a 32-bit heap.
constexpr std::size_t MaxBlock = std::size_t{4} << 20;

[[noreturn]] void ThrowLastError() {
    throw EInOutError(static_cast<int>(GetLastError()));
}

HANDLE AsHandle(NativeHandle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Names are bytes in the ANSI code page, as the rest of the program's
// text. Converting them ourselves (rather than calling CreateFileA) lets
// a name that is not valid in that code page fail instead of silently
// becoming another name, with the system's own code for it (1113).
std::wstring WideName(const std::string& name) {
    // CreateFileW would stop at a NUL and open a shorter name than asked.
    if (name.find('\0') != std::string::npos) throw EInOutError(ERROR_INVALID_NAME);
    if (name.empty()) return {};  // CreateFileW reports the empty name itself.

    const int length = static_cast<int>(name.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(),
                                               length, nullptr, 0);
    if (wideLength == 0) ThrowLastError();
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, wide.data(),
                            wideLength) == 0) {
        ThrowLastError();
    }
    return wide;
}

HANDLE Open(const std::string& name, DWORD access, DWORD disposition) {
    const HANDLE handle = CreateFileW(WideName(name).c_str(), access, FILE_SHARE_READ, nullptr,
                                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) ThrowLastError();
    return handle;
}

void CloseChecked(NativeHandle handle) {
    if (!CloseHandle(AsHandle(handle))) ThrowLastError();
}

}  // namespace

InputFile::InputFile(const std::string& name)
    : handle_(reinterpret_cast<NativeHandle>(Open(name, GENERIC_READ, OPEN_EXISTING))),
      open_(true) {}

InputFile::~InputFile() {
    if (open_) CloseHandle(AsHandle(handle_));
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
    DWORD read = 0;
    const auto block = static_cast<DWORD>(std::min(size, MaxBlock));
    if (!ReadFile(AsHandle(handle_), buffer, block, &read, nullptr)) ThrowLastError();
    return read;
}

void InputFile::Close() {
    open_ = false;
    CloseChecked(handle_);
}

// OPEN_ALWAYS rather than CREATE_ALWAYS, and the truncation only after
// the open: a file held by another writer, or one we may not write,
// keeps its content when the open fails.
OutputFile::OutputFile(const std::string& name)
    : handle_(reinterpret_cast<NativeHandle>(Open(name, GENERIC_WRITE, OPEN_ALWAYS))),
      open_(true) {
    if (!SetEndOfFile(AsHandle(handle_))) {
        const DWORD error = GetLastError();
        CloseHandle(AsHandle(handle_));
        throw EInOutError(static_cast<int>(error));
    }
}

OutputFile::~OutputFile() {
    if (open_) CloseHandle(AsHandle(handle_));
}

void OutputFile::Write(const char* data, std::size_t size) {
    while (size > 0) {
        DWORD written = 0;
        const auto block = static_cast<DWORD>(std::min(size, MaxBlock));
        if (!WriteFile(AsHandle(handle_), data, block, &written, nullptr)) ThrowLastError();
        // A disk file takes the whole block or fails; nothing taken
        // without an error can only mean there is no room left.
        if (written == 0) throw EInOutError(ERROR_DISK_FULL);
        data += written;
        size -= written;
    }
}

void OutputFile::Sync() {
    if (!FlushFileBuffers(AsHandle(handle_))) ThrowLastError();
}

void OutputFile::Close() {
    open_ = false;
    CloseChecked(handle_);
}

}  // namespace core::os
