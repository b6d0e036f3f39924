// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Windows file layer. The system enforces the share modes itself, and its
// error numbers are the program's error codes as they stand.
#include "OsFile.h"

#include "InOutError.h"
#include "TemporaryNames.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
// system error; both read "Invalid filename" (code::InvalidFileName), as
// on POSIX.
// Far beyond any path Windows takes; keeps the lengths below in an int.
constexpr std::size_t MaxNameBytes = 1 << 20;

[[noreturn]] void ThrowError(DWORD error)
{
    throw EInOutError(static_cast<int>(error));
}

HANDLE AsHandle(const FileHandle& file)
{
    return reinterpret_cast<HANDLE>(file.Get());
}

// Names are bytes in the ANSI code page, as all of the program's text.
std::wstring WideName(const std::string& name)
{
    if (name.find('\0') != std::string::npos || name.size() > MaxNameBytes) {
        throw EInOutError(code::InvalidFileName);
    }
    if (name.empty()) {
        return {};  // CreateFileW reports the empty name itself.
    }

    const int length = static_cast<int>(name.size());
    const int wideLength =
        MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, nullptr, 0);
    if (wideLength == 0) {
        throw EInOutError(code::InvalidFileName);
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, name.data(), length, wide.data(), wideLength);
    return wide;
}

// A closed handle when the open fails; error then holds the system's
// error, read before anything else can change it.
FileHandle TryOpen(const std::wstring& name, DWORD access, DWORD share, DWORD disposition,
                   DWORD& error, DWORD attributes = FILE_ATTRIBUTE_NORMAL,
                   SECURITY_ATTRIBUTES* security = nullptr)
{
    const HANDLE handle =
        CreateFileW(name.c_str(), access, share, security, disposition, attributes, nullptr);
    error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
    return handle == INVALID_HANDLE_VALUE ? FileHandle()
                                          : FileHandle(reinterpret_cast<NativeHandle>(handle));
}

FileHandle OpenOrThrow(const std::wstring& name, DWORD access, DWORD share, DWORD disposition,
                       DWORD& error)
{
    FileHandle file = TryOpen(name, access, share, disposition, error);
    if (!file.IsOpen()) {
        ThrowError(error);
    }
    return file;
}

// The full name of a file, relative to the folder the program is in now.
std::wstring FullName(const std::wstring& name)
{
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetFullPathNameW(name.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            ThrowError(GetLastError());
        }
        const bool fits = length < full.size();
        full.resize(length);
        if (fits) {
            return full;
        }
    }
}

// Devices such as NUL can be neither truncated nor flushed, and flushing
// a pipe would wait for its reader.
bool IsDiskFile(const FileHandle& file)
{
    return GetFileType(AsHandle(file)) == FILE_TYPE_DISK;
}

// A replacement keeps what the user has only for a disk file of one name.
bool HasOneName(const FileHandle& file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(AsHandle(file), &information)) {
        ThrowError(GetLastError());
    }
    return information.nNumberOfLinks == 1;
}

// A link (a reparse point) is told by the name itself: a handle opened
// through it has the attributes of the file it leads to.
bool IsLink(const std::wstring& name)
{
    const DWORD attributes = GetFileAttributesW(name.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

DWORD AttributesOf(const FileHandle& file)
{
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(AsHandle(file), &information)) {
        ThrowError(GetLastError());
    }
    return information.dwFileAttributes;
}

// The new file is made hidden (see CreateTemporary); the list file it
// becomes is shown as the old one was. Windows' ReplaceFileW does that
// itself, Wine's and a plain move do not. Only a look: a failure is no
// failure of the save.
constexpr DWORD TemporaryAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

void ShowAsBefore(const std::wstring& name, DWORD old)
{
    const DWORD now = GetFileAttributesW(name.c_str());
    if (now != INVALID_FILE_ATTRIBUTES &&
        (now & TemporaryAttributes) != (old & TemporaryAttributes)) {
        SetFileAttributesW(name.c_str(),
                           (now & ~TemporaryAttributes) | (old & TemporaryAttributes));
    }
}

// The old file's access rules (its DACL), which the new file is made
// with: nobody they shut out may open it before ReplaceFileW gives it all
// of the old file's security, and where that gives none (Wine) the rules
// still go with the new content (4). Empty where the file system keeps
// none; the new file then gets the folder's, as the old one had.
std::vector<char> AccessRulesOf(const FileHandle& file)
{
    DWORD needed = 0;
    GetKernelObjectSecurity(AsHandle(file), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
    std::vector<char> rules(needed);
    if (needed == 0 || !GetKernelObjectSecurity(AsHandle(file), DACL_SECURITY_INFORMATION,
                                                rules.data(), needed, &needed)) {
        return {};
    }
    return rules;
}

// A new file beside name, ".NAME.~fajl~XXXXXX", that no other file can
// be, with the access rules given (none: the folder's). Returns a closed
// handle where the folder takes no new file, and refusal then holds why.
FileHandle CreateTemporary(const std::wstring& name, std::vector<char> rules, TemporaryName& temp,
                           DWORD& refusal)
{
    SECURITY_ATTRIBUTES security{sizeof security, rules.data(), FALSE};
    const auto separator = name.find_last_of(L"\\/:");
    const std::size_t base = separator == std::wstring::npos ? 0 : separator + 1;
    FileHandle file;
    const auto create = [&](const std::wstring& candidate) {
        // Hidden, so that one left by a kill stays out of the user's way.
        DWORD error = ERROR_SUCCESS;
        file = TryOpen(candidate, GENERIC_WRITE, 0, CREATE_NEW, error, TemporaryAttributes,
                       rules.empty() ? nullptr : &security);
        if (file.IsOpen()) {
            return Attempt::Made;
        }
        switch (error) {
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return Attempt::NameTaken;
        case ERROR_ACCESS_DENIED:
        case ERROR_FILENAME_EXCED_RANGE: refusal = error; return Attempt::FolderRefuses;
        // A full disk (112) among them: the old file stays as it is (1).
        default: ThrowError(error);
        }
    };
    std::optional<std::wstring> made =
        MakeTemporaryName(name.substr(0, base), name.substr(base), create, ERROR_FILE_EXISTS);
    if (made) {
        temp.Set(std::move(*made));
    }
    return file;
}

}  // namespace

FileHandle::~FileHandle()
{
    if (open_) {
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
}

void TemporaryName::Remove()
{
    if (IsSet()) {
        DeleteFileW(name_.c_str());
    }
    name_.clear();
}

void FileHandle::Close()
{
    if (!std::exchange(open_, false)) {
        return;
    }
    if (!CloseHandle(reinterpret_cast<HANDLE>(handle_))) {
        ThrowError(GetLastError());
    }
}

InputFile::InputFile(const std::string& name)
{
    DWORD error = ERROR_SUCCESS;
    file_ = OpenOrThrow(WideName(name), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING, error);
    // A pipe or device has no end to read to.
    if (!IsDiskFile(file_)) {
        throw EInOutError(code::AccessDenied);
    }
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    DWORD read = 0;
    const auto block = static_cast<DWORD>(std::min(size, MaxBlock));
    if (!ReadFile(AsHandle(file_), buffer, block, &read, nullptr)) {
        ThrowError(GetLastError());
    }
    return read;
}

// Windows reserves nothing before a file written in place is emptied.
OutputFile::OutputFile(const std::string& name, std::uint64_t /*size*/)
    : name_(WideName(name))
{
    // A file can be replaced only where every handle on it lets it go; one
    // that does not (a reader sharing writes but not deletion) is written
    // in place. The probe itself asks for no data.
    DWORD error = ERROR_SUCCESS;
    TryOpen(name_, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
            error);
    const bool replaceable =
        (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND) && !IsLink(name_);
    // A file held by another writer, or one we may not write, keeps its
    // content when the open fails. Others may read it meanwhile, but none
    // may write it. Sharing deletion lets ReplaceFileW open it while we
    // still hold it.
    oldFile_ =
        TryOpen(name_, GENERIC_WRITE, FILE_SHARE_READ | (replaceable ? FILE_SHARE_DELETE : 0),
                OPEN_EXISTING, error);
    if (!oldFile_.IsOpen()) {
        // A list file that does not exist yet is never made empty: the new
        // file takes the name once it is whole (1). A link that leads
        // nowhere is no such name.
        if (error != ERROR_FILE_NOT_FOUND || IsLink(name_)) {
            ThrowError(error);
        }
        way_ = Way::NewListFile;
        newFile_ = CreateTemporary(name_, {}, newFileName_, error);
        if (!newFile_.IsOpen()) {
            ThrowError(error);  // there is no old file to write in place
        }
        return;
    }
    if (GetFileType(AsHandle(oldFile_)) == FILE_TYPE_PIPE) {
        throw EInOutError(code::AccessDenied);
    }
    if (replaceable && IsDiskFile(oldFile_) && HasOneName(oldFile_)) {
        newFile_ = CreateTemporary(name_, AccessRulesOf(oldFile_), newFileName_, error);
    }
    if (!newFile_.IsOpen()) {
        // Keeps the other names, the device, the reader, or a folder that
        // takes no new file (2, 5); a failure midway leaves a part.
        way_ = Way::InPlace;
        newFile_ = std::move(oldFile_);
        if (IsDiskFile(newFile_) && !SetEndOfFile(AsHandle(newFile_))) {
            ThrowError(GetLastError());
        }
    }
}

OutputFile::~OutputFile()
{
    newFile_ = FileHandle();
    newFileName_.Remove();
}

void OutputFile::Write(const char* data, std::size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        const auto block = static_cast<DWORD>(std::min(size, MaxBlock));
        if (!WriteFile(AsHandle(newFile_), data, block, &written, nullptr)) {
            ThrowError(GetLastError());
        }
        // A disk file takes the whole block or fails; nothing taken
        // without an error can only mean there is no room left.
        if (written == 0) {
            ThrowError(ERROR_DISK_FULL);
        }
        data += written;
        size -= written;
    }
}

// The name that nothing had is given without replacing anything: where
// another save took it first, its file stays and ours fails with 32 (1, 2).
void OutputFile::PutNewListFileInPlace()
{
    const std::wstring target = FullName(name_);
    if (!MoveFileExW(FullName(newFileName_.Get()).c_str(), target.c_str(),
                     MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        ThrowError(error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS
                       ? ERROR_SHARING_VIOLATION
                       : error);
    }
    newFileName_.Release();
    ShowAsBefore(target, 0);
}

// The old file is held until ReplaceFileW opens it itself, which our
// handle's sharing allows. It keeps the old file's attributes and
// security; a file that went away meanwhile is simply replaced, as a later
// save would (1, 3). Full names, since Wine's ReplaceFileW refuses
// relative ones (267).
void OutputFile::ReplaceOldFile()
{
    const std::wstring target = FullName(name_);
    const std::wstring replacement = FullName(newFileName_.Get());
    const DWORD oldAttributes = AttributesOf(oldFile_);
    // A reader that came meanwhile sharing no deletion would make
    // ReplaceFileW fail halfway, and Wine's leaves a file of its own
    // beside (2): such a reader is a true 32 before anything is moved,
    // and no new one gets in until the replace is done.
    DWORD error = ERROR_SUCCESS;
    const FileHandle holdOffReaders =
        TryOpen(target, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                OPEN_EXISTING, error);
    if (!holdOffReaders.IsOpen() && error != ERROR_FILE_NOT_FOUND) {
        ThrowError(error);
    }
    if (!ReplaceFileW(target.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                      nullptr, nullptr)) {
        error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND ||
            !MoveFileExW(replacement.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            ThrowError(error == ERROR_FILE_NOT_FOUND ? GetLastError() : error);
        }
    }
    newFileName_.Release();
    ShowAsBefore(target, oldAttributes);
}

void OutputFile::Commit()
{
    if (IsDiskFile(newFile_) && !FlushFileBuffers(AsHandle(newFile_))) {
        ThrowError(GetLastError());
    }
    newFile_.Close();
    switch (way_) {
    case Way::InPlace:
    case Way::NewInPlace: return;
    case Way::NewListFile: PutNewListFileInPlace(); break;
    case Way::Replace: ReplaceOldFile(); break;
    }
    oldFile_.Close();
}

}  // namespace core::os
