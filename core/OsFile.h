#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The operating system's file interface, one implementation per platform
// (OsFilePosix.cpp, OsFileWin32.cpp). Every failure is thrown as
// EInOutError with the Windows-style code of the failure. A file is
// closed by Close(), which reports failures, or by the destructor on an
// error path, which ignores them.
namespace core::os {

using NativeHandle = std::intptr_t;

// An existing file opened for reading; others may read it meanwhile but
// not write it.
class InputFile {
public:
    explicit InputFile(const std::string& name);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Reads up to size bytes; returns 0 at the end of the file.
    std::size_t Read(char* buffer, std::size_t size);
    void Close();

private:
    NativeHandle handle_;
    bool open_ = false;
};

// A file created anew or truncated, opened for writing; others may read
// it meanwhile but not write it. An existing file is truncated only once
// the open has succeeded.
class OutputFile {
public:
    explicit OutputFile(const std::string& name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes all of it or throws.
    void Write(const char* data, std::size_t size);
    // Hands everything written so far to the disk.
    void Sync();
    void Close();

private:
    NativeHandle handle_;
    bool open_ = false;
};

}  // namespace core::os
