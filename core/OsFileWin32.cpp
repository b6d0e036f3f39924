// Windows file layer. The system enforces the share modes itself, and its
// error numbers are the program's error codes as they stand.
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

// A name the system cannot be handed as it stands: one with a NUL, at
// which CreateFileW would stop and open a shorter name than asked, or one
// that is not valid text in the ANSI code page, which CreateFileA would
// quietly turn into another name. No file is looked up, so neither has a
// system error; both read "Invalid filename", as on POSIX.
constexpr int InvalidFileName = 3;
// Far beyond any path Windows takes; keeps the lengths below in an int.
constexpr std::size_t MaxNameBytes = 1 << 20;

[[noreturn]] void ThrowLastError()
{
    throw EInOutError(static_cast<int>(GetLastError()));
}

HANDLE AsHandle(NativeHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Names are bytes in the ANSI code page, as all of the program's text.
std::wstring WideName(const std::string& name)
{
    if (name.find('\0') != std::string::npos || name.size() > MaxNameBytes)
        throw EInOutError(InvalidFileName);
    if (name.empty())
        return {};  // CreateFileW reports the empty name itself.

    const int length = static_cast<int>(name.size());
    const int wideLength =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, nullptr, 0);
    if (wideLength == 0)
        throw EInOutError(InvalidFileName);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, wide.data(), wideLength);
    return wide;
}

// Others may read the file while it is open here, but none may write it.
NativeHandle OpenOrThrow(const std::string& name, DWORD access, DWORD disposition)
{
    const HANDLE handle = CreateFileW(WideName(name).c_str(), access, FILE_SHARE_READ, nullptr,
                                      disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        ThrowLastError();
    return reinterpret_cast<NativeHandle>(handle);
}

// Devices such as NUL can be neither truncated nor flushed, and flushing
// a pipe would wait for its reader.
bool IsDiskFile(NativeHandle handle)
{
    return GetFileType(AsHandle(handle)) == FILE_TYPE_DISK;
}

void CloseOrThrow(NativeHandle handle)
{
    if (!CloseHandle(AsHandle(handle)))
        ThrowLastError();
}

}  // namespace

InputFile::InputFile(const std::string& name)
    : handle_(OpenOrThrow(name, GENERIC_READ, OPEN_EXISTING))
    , open_(true)
{}

InputFile::~InputFile()
{
    if (open_)
        CloseHandle(AsHandle(handle_));
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    DWORD read = 0;
    const auto block = static_cast<DWORD>(std::min(size, MaxBlock));
    if (!ReadFile(AsHandle(handle_), buffer, block, &read, nullptr))
        ThrowLastError();
    return read;
}

void InputFile::Close()
{
    open_ = false;
    CloseOrThrow(handle_);
}

// OPEN_ALWAYS and the truncation after it, not CREATE_ALWAYS: a file held
// by another writer, or one we may not write, keeps its content when the
// open fails, and an existing file keeps its attributes.
OutputFile::OutputFile(const std::string& name)
    : handle_(OpenOrThrow(name, GENERIC_WRITE, OPEN_ALWAYS))
    , open_(true)
{
    if (IsDiskFile(handle_) && !SetEndOfFile(AsHandle(handle_))) {
        const DWORD error = GetLastError();
        CloseHandle(AsHandle(handle_));
        throw EInOutError(static_cast<int>(error));
    }
}

OutputFile::~OutputFile()
{
    if (open_)
        CloseHandle(AsHandle(handle_));
}

void OutputFile::Write(const char* data, std::size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        const auto block = static_cast<DWORD>(std::min(size, MaxBlock));
        if (!WriteFile(AsHandle(handle_), data, block, &written, nullptr))
            ThrowLastError();
        // A disk file takes the whole block or fails; nothing taken
        // without an error can only mean there is no room left.
        if (written == 0)
            throw EInOutError(ERROR_DISK_FULL);
        data += written;
        size -= written;
    }
}

void OutputFile::Sync()
{
    if (IsDiskFile(handle_) && !FlushFileBuffers(AsHandle(handle_)))
        ThrowLastError();
}

void OutputFile::Close()
{
    open_ = false;
    CloseOrThrow(handle_);
}

}  // namespace core::os
