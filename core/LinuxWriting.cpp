// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinuxWriting.h"

#include "LinuxCalls.h"

#include <cerrno>
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core::os {
namespace {

constexpr std::size_t EarlyWritebackSize = 1024 * 1024;

// One write, again after a signal; returns the bytes written, at least
// one. Where refusable, a refused direct write (EINVAL) returns nothing
// written instead of throwing.
std::size_t WriteOnce(const FileHandle& file, const char* data, std::size_t size,
                      bool refusable = false)
{
    for (;;) {
        const ssize_t written = ::write(Descriptor(file), data, size);
        if (written > 0) {
            return static_cast<std::size_t>(written);
        }
        if (written == 0) {
            ThrowTransferError(ENOSPC);
        }
        if (errno == EINVAL && refusable) {
            return 0;
        }
        if (errno != EINTR) {
            ThrowTransferError(errno);
        }
    }
}

// Direct writes need the memory, the length and the file position in
// whole units of the disk's block; a page is one on every disk we know,
// and a file system that wants more refuses the write, which is then
// made through the cache.
constexpr std::size_t DirectUnit = 4096;

}  // namespace

// A pipe whose reader went away, and a file past the size limit
// (ulimit -f), must give an error (EPIPE, EFBIG), not end the program.
// Asked at every save: a signal's handling may have been set back since.
void IgnoreWriteSignals()
{
    for (const int signal : {SIGPIPE, SIGXFSZ}) {
        struct sigaction current{};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) {
            std::signal(signal, SIG_IGN);
        }
    }
}

// Writes through the system's cache. A large write also starts the disk
// on what it left there, so that the disk works while the next data is
// copied and the flush has less to wait for.
void WriteBuffered(const FileHandle& file, const char* data, std::size_t size)
{
    const bool large = size >= EarlyWritebackSize;
    while (size > 0) {
        const std::size_t written = WriteOnce(file, data, size);
        data += written;
        size -= written;
    }
    if (large) {
        ::sync_file_range(Descriptor(file), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
}

bool IsWholePages(const char* data, std::size_t size)
{
    return reinterpret_cast<std::uintptr_t>(data) % DirectUnit == 0 && size % DirectUnit == 0;
}

// Writes past the cache until done or refused, or until a short write
// leaves the file position off a block; returns the bytes written.
std::size_t WriteDirect(const FileHandle& file, const char* data, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const std::size_t written = WriteOnce(file, data + done, size - done, true);
        if (written == 0) {
            return done;
        }
        done += written;
        if (done % DirectUnit != 0) {
            return done;
        }
    }
    return done;
}

void Truncate(const FileHandle& file)
{
    while (::ftruncate(Descriptor(file), 0) != 0) {
        if (errno != EINTR) {
            ThrowTransferError(errno);
        }
    }
}

// The room for the new content is taken before the old content is cut,
// so that a full disk or quota is an error with the old content whole
// (1). Cutting gives the reservation back, but also the old content's
// room, so what was reserved is there for the writes; a file system that
// takes no reservation is emptied all the same.
void ReserveAndEmpty(const FileHandle& file, std::uint64_t size)
{
    int error = 0;
    do {
        error = size == 0 || ::fallocate(Descriptor(file), FALLOC_FL_KEEP_SIZE, 0,
                                         static_cast<off_t>(size)) == 0
                    ? 0
                    : errno;
    } while (error == EINTR);
    if (error == ENOSPC || error == EDQUOT || error == EFBIG) {
        ThrowTransferError(error);
    }
    Truncate(file);
}

// Hands the new file's content to the old file itself, for a name that
// can't be renamed over (EBUSY, EXDEV: a mount point of its own).
void CopyInPlace(const FileHandle& from, const FileHandle& to)
{
    if (const int error = SetStatusFlag(from, O_DIRECT, false)) {
        ThrowTransferError(error);
    }
    const off_t size = StatusOf(from).st_size;
    ReserveAndEmpty(to, static_cast<std::uint64_t>(size));
    off_t offset = 0;
    while (offset < size) {
        const ssize_t copied = ::sendfile(Descriptor(to), Descriptor(from), &offset,
                                          static_cast<std::size_t>(size - offset));
        if (copied == 0) {
            ThrowTransferError(ENOSPC);
        }
        if (copied < 0 && errno != EINTR) {
            ThrowTransferError(errno);
        }
    }
    SyncOrThrow(to);
}

}  // namespace core::os
