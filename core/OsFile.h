// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

struct stat;

// The operating system's file interface, one implementation per platform
// (OsFileLinux.cpp, OsFileWin32.cpp). Every failure is thrown as
// EInOutError with the Windows-style code of the failure.
namespace core::os {

using NativeHandle = std::intptr_t;
// A file name as the system takes it.
#ifdef _WIN32
using NativeName = std::wstring;
#else
using NativeName = std::string;
#endif

// One open handle of the system, or none, closed by Close(), which
// reports failures, or by the destructor on an error path, which ignores
// them.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(NativeHandle handle)
        : handle_(handle)
        , open_(true)
    {}
    ~FileHandle();
    FileHandle(FileHandle&& other) noexcept
        : handle_(other.handle_)
        , open_(std::exchange(other.open_, false))
    {}
    FileHandle& operator=(FileHandle other) noexcept
    {
        std::swap(handle_, other.handle_);
        std::swap(open_, other.open_);
        return *this;
    }

    NativeHandle Get() const { return handle_; }
    bool IsOpen() const { return open_; }
    void Close();

private:
    NativeHandle handle_ = 0;
    bool open_ = false;
};

// The name of a new file, removed again on destruction unless released:
// the file is in place under another name then. On Linux the name is
// relative to an open folder, which must outlive it.
class TemporaryName {
public:
    TemporaryName() = default;
    ~TemporaryName() { Remove(); }
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    const NativeName& Get() const { return name_; }
    bool IsSet() const { return !name_.empty(); }
    void Set(NativeName name, NativeHandle folder = 0)
    {
        name_ = std::move(name);
        folder_ = folder;
    }
    void Release() { name_.clear(); }
    // Removes the file now, ignoring failures.
    void Remove();

private:
    NativeName name_;
    NativeHandle folder_ = 0;
};

// An existing regular file opened for reading; others may read it
// meanwhile but not write it. Anything else (a folder, a pipe, a device)
// is refused with "File access denied" at once, without waiting for a
// writer at the other end.
class InputFile {
public:
    explicit InputFile(const std::string& name);

    // Reads up to size bytes; returns 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t size);
    void Close() { file_.Close(); }

private:
    FileHandle file_;
};

// The new content of a file. It is written to a new file beside the old
// one, which Commit() puts in the old one's place, so that every failure
// before that leaves the old content as it was; on such a failure the new
// file is removed. A list file that does not exist yet is never made
// empty and filled: the finished new file takes its name, and where
// another save took the name first the save fails with 32. The new file
// is private until it is in place, and gets the old one's owner, mode and
// (Linux) extended attributes, ACLs and file flags before its first byte.
// Where a replacement would change what the user has (a hard link, a
// device, attributes that can't be read or given, a folder we may not
// add to, a mount point) the file is written in place instead, emptied
// once the open has succeeded; never for a full disk, which is an error
// that keeps the old file. While it is open, others may read the old file
// but not write it. docs/saving.md lists what holds on every path.
//
// On Linux the name is walked part by part from open folders, and links
// are followed by hand as the system's fs.protected_symlinks would (never
// another user's link in a shared sticky folder, in any part of a link's
// text); the file replaced is always the one that was opened and locked,
// or the save fails with 32.
class OutputFile {
public:
    // size: the bytes that will be written, reserved before an old file
    // written in place is cut (Linux), so that a full disk keeps it.
    OutputFile(const std::string& name, std::uint64_t size);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of it or throws. Where the new file's file system takes
    // them (Linux), writes of whole pages from page-aligned memory go to
    // the disk without passing through the system's cache, which saves a
    // copy of every byte; after any other write the rest goes through it.
    void Write(const char* data, std::size_t size);
    // Hands everything written to the disk and puts it in place of the
    // old content; the content is on the disk when this returns.
    void Commit();

private:
    enum class Way {
        Replace,      // a new file renamed over the old one
        NewListFile,  // a new file given the name that nothing had
        InPlace,      // the old file emptied and written
        NewInPlace,   // (Linux) a new list file written under its name
    };
    // (Linux) the steps of the save, in OsFileLinux.cpp.
    void OpenOldFile(const std::string& name);
    void StartReplace(const struct ::stat& old);
    void StartInPlace(int whyNotReplaced, bool regular);
    void MakeListFileInPlace();
    int OpenOldFileForWriting();
    // The last step of each way but in place.
    void PutNewListFileInPlace();
    void ReplaceOldFile();

    FileHandle folder_;          // (Linux) the folder that name_ is in, links followed
    NativeName name_;            // of the file that the content ends up in
    TemporaryName newFileName_;  // the new file's own name while it has one
    FileHandle oldFile_;         // the old list file, locked while the new one is written
    FileHandle newFile_;         // what the content is written to
    Way way_ = Way::Replace;
    std::uint64_t size_ = 0;        // (Linux) as announced
    bool oldFileWritable_ = false;  // (Linux) oldFile_ is open for writing
    bool direct_ = false;           // newFile_ is written past the system's cache
};

}  // namespace core::os
