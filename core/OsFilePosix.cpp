// POSIX file layer. Linux does not enforce share modes, so they are
// emulated with open-file-description locks: a reader holds a shared lock,
// a writer an exclusive one, and two copies of the program respect each
// other the way they would on Windows.
#include "OsFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "InOutError.h"

namespace core::os {
namespace {

constexpr int SharingViolation = 32;  // Windows' ERROR_SHARING_VIOLATION
constexpr int IoDeviceError = 1117;   // Windows' ERROR_IO_DEVICE
constexpr std::size_t EarlyWritebackSize = 1024 * 1024;

// Windows-style code for an errno. Numbers that would collide with the
// four codes that have texts of their own are moved away from them, so
// that a disk error never reads "File access denied".
int CodeFor(int error)
{
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case EIO: return IoDeviceError;
    default: return error;
    }
}

[[noreturn]] void ThrowErrno(int error)
{
    throw EInOutError(CodeFor(error));
}

int Descriptor(NativeHandle handle)
{
    return static_cast<int>(handle);
}

int OpenOrThrow(const std::string& name, int flags)
{
    if (name.find('\0') != std::string::npos)
        throw EInOutError(3);
    for (;;) {
        const int fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
        if (fd >= 0)
            return fd;
        if (errno != EINTR)
            ThrowErrno(errno);
    }
}

// Owns a descriptor until the constructor that opened it has finished.
struct PendingDescriptor {
    int fd;
    ~PendingDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    int Release() { return std::exchange(fd, -1); }
};

// Takes the share-mode lock for the whole file. A file system without
// lock support cannot enforce sharing; the file is used unlocked then.
void LockOrThrow(int fd, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return;
        switch (errno) {
        case EINTR: continue;
        case EAGAIN:
        case EACCES: throw EInOutError(SharingViolation);
        case EINVAL:
        case ENOLCK:
        case EOPNOTSUPP: return;
        default: ThrowErrno(errno);
        }
    }
}

void CloseOrThrow(int fd)
{
    // Linux releases the descriptor even when close reports EINTR, and
    // the data has been synced before, so only other failures count.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

bool IsRegularFile(int fd)
{
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

InputFile::InputFile(const std::string& name)
{
    PendingDescriptor pending{OpenOrThrow(name, O_RDONLY)};
    LockOrThrow(pending.fd, F_RDLCK);
    handle_ = pending.Release();
    open_ = true;
}

InputFile::~InputFile()
{
    if (open_)
        ::close(Descriptor(handle_));
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(Descriptor(handle_), buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            ThrowErrno(errno);
    }
}

void InputFile::Close()
{
    open_ = false;
    CloseOrThrow(Descriptor(handle_));
}

OutputFile::OutputFile(const std::string& name)
{
    // Not O_TRUNC: the file may be emptied only once the lock shows that
    // nobody else is writing it.
    PendingDescriptor pending{OpenOrThrow(name, O_WRONLY | O_CREAT)};
    LockOrThrow(pending.fd, F_WRLCK);
    // Devices such as /dev/null cannot be truncated; O_TRUNC ignores them too.
    if (IsRegularFile(pending.fd)) {
        while (::ftruncate(pending.fd, 0) != 0) {
            if (errno != EINTR)
                ThrowErrno(errno);
        }
    }
    handle_ = pending.Release();
    open_ = true;
}

OutputFile::~OutputFile()
{
    if (open_)
        ::close(Descriptor(handle_));
}

void OutputFile::Write(const char* data, std::size_t size)
{
    const bool large = size >= EarlyWritebackSize;
    while (size > 0) {
        const ssize_t written = ::write(Descriptor(handle_), data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (written == 0)
            ThrowErrno(ENOSPC);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    // Starts the disk on what a large write left in memory, so that it
    // works while the next data is copied and Sync() has less to wait for.
    if (large)
        ::sync_file_range(Descriptor(handle_), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void OutputFile::Sync()
{
    int error = 0;
    do {
        if (::fsync(Descriptor(handle_)) == 0)
            return;
        error = errno;
    } while (error == EINTR);
    // Pipes and devices have nothing to hand to a disk.
    if ((error == EINVAL || error == EROFS) && !IsRegularFile(Descriptor(handle_)))
        return;
    ThrowErrno(error);
}

void OutputFile::Close()
{
    open_ = false;
    CloseOrThrow(Descriptor(handle_));
}

}  // namespace core::os
