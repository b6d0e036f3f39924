// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LinuxCalls.h"

#include "InOutError.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace core::os {

// Numbers that would collide with the codes that mean something else (5,
// 32) are moved away from them. Running out of descriptors is 4 at any
// step, an open or the copy made before naming (3: one true code).
int TransferCode(int error)
{
    switch (error) {
    case EMFILE:
    case ENFILE: return code::TooManyOpenFiles;
    case EIO: return code::IoDeviceError;
    case EPIPE: return code::BrokenPipe;
    default: return error;
    }
}

int OpenCode(int error)
{
    switch (error) {
    case ENOENT: return code::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return code::InvalidFileName;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO:  // a pipe or socket with nobody at the other end
        return code::AccessDenied;
    default: return TransferCode(error);
    }
}

void ThrowOpenError(int error)
{
    throw EInOutError(OpenCode(error));
}

void ThrowTransferError(int error)
{
    throw EInOutError(TransferCode(error));
}

int TryOpenAt(int folder, const std::string& name, int flags, mode_t mode)
{
    int fd = -1;
    do {
        fd = ::openat(folder, name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

struct stat StatusOf(const FileHandle& file)
{
    struct stat status{};
    if (::fstat(Descriptor(file), &status) != 0) {
        ThrowTransferError(errno);
    }
    return status;
}

int SetStatusFlag(const FileHandle& file, int flag, bool on)
{
    const int flags = ::fcntl(Descriptor(file), F_GETFL);
    if (flags < 0 || ::fcntl(Descriptor(file), F_SETFL, on ? flags | flag : flags & ~flag) != 0) {
        return errno;
    }
    return 0;
}

void ClearNonBlocking(const FileHandle& file)
{
    if (const int error = SetStatusFlag(file, O_NONBLOCK, false)) {
        ThrowTransferError(error);
    }
}

namespace {

// 0 where the lock is held, else the errno of the refusal.
int Lock(int fd, short type)
{
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

}  // namespace

void LockOrThrow(const FileHandle& file, short type)
{
    switch (const int error = Lock(Descriptor(file), type)) {
    case 0:
    // A file system without locks: unlocked, two copies can both save,
    // and the later rename wins whole (1, 3).
    case EINVAL:
    case ENOLCK:
    case EOPNOTSUPP: return;
    case EAGAIN:
    case EACCES: throw EInOutError(code::SharingViolation);
    default: ThrowOpenError(error);
    }
}

void LockAsWriterOrThrow(const FileHandle& file)
{
    LockOrThrow(file, F_RDLCK);
    struct flock other{};
    other.l_type = F_WRLCK;
    other.l_whence = SEEK_SET;
    if (::fcntl(Descriptor(file), F_OFD_GETLK, &other) == 0 && other.l_type != F_UNLCK) {
        throw EInOutError(code::SharingViolation);
    }
}

bool TryLock(int fd, short type)
{
    return Lock(fd, type) == 0;
}

namespace {

// fsync, again after a signal; 0 or the errno.
int Sync(const FileHandle& file)
{
    for (;;) {
        if (::fsync(Descriptor(file)) == 0) {
            return 0;
        }
        if (errno != EINTR) {
            return errno;
        }
    }
}

}  // namespace

void SyncOrThrow(const FileHandle& file)
{
    const int error = Sync(file);
    // Devices such as /dev/null have nothing to hand to a disk.
    if (error == 0 || ((error == EINVAL || error == EROFS) && !S_ISREG(StatusOf(file).st_mode))) {
        return;
    }
    ThrowTransferError(error);
}

void FlushOnClose(const FileHandle& file)
{
    const int copy = ::fcntl(Descriptor(file), F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        ThrowTransferError(errno);
    }
    // Linux releases the copy even where close reports EINTR.
    if (::close(copy) != 0 && errno != EINTR) {
        ThrowTransferError(errno);
    }
}

void SyncFolder(const FileHandle& folder, const FileHandle& fileInIt)
{
    int error = Sync(folder);
    if (error == EBADF || error == EINVAL) {
        // A folder we may only name (O_PATH) can't be flushed by itself,
        // yet its new name must be on the disk before success is reported
        // (3): the whole file system is flushed, through a file in it.
        error = ::syncfs(Descriptor(fileInIt)) == 0 ? 0 : errno;
    }
    // A file system that stopped meanwhile may answer a folder's flush
    // with success (xfs after its shutdown) but never a file's: asked
    // once more, the new file tells whether the name can have got there.
    if (error == 0) {
        error = Sync(fileInIt);
    }
    if (error != 0) {
        ThrowTransferError(error);
    }
}

}  // namespace core::os
