// Linux file layer. Linux does not enforce share modes, so they are
// emulated with open-file-description locks: a reader holds a shared lock,
// a writer an exclusive one, and two copies of the program respect each
// other the way they would on Windows.
#include "OsFile.h"

#if !defined(__linux__)
#error "OsFileLinux.cpp needs Linux: open-file-description locks and sync_file_range"
#endif

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "InOutError.h"

namespace core::os {
namespace {

constexpr int InvalidFileName = 3;
constexpr int AccessDenied = 5;
constexpr int SharingViolation = 32;  // Windows' ERROR_SHARING_VIOLATION
constexpr int BrokenPipe = 109;       // Windows' ERROR_BROKEN_PIPE
constexpr int IoDeviceError = 1117;   // Windows' ERROR_IO_DEVICE
constexpr std::size_t EarlyWritebackSize = 1024 * 1024;

// Windows-style code for an errno met while moving data: a disk problem,
// never a refusal. Numbers that would collide with the codes that mean
// something else (5, 32) are moved away from them.
int TransferCode(int error)
{
    switch (error) {
    case EIO: return IoDeviceError;
    case EPIPE: return BrokenPipe;
    default: return error;
    }
}

// Windows-style code for an errno met while opening a file.
int OpenCode(int error)
{
    switch (error) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return InvalidFileName;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENXIO:  // a pipe or socket with nobody at the other end
        return AccessDenied;
    default: return TransferCode(error);
    }
}

[[noreturn]] void ThrowOpenError(int error)
{
    throw EInOutError(OpenCode(error));
}

[[noreturn]] void ThrowTransferError(int error)
{
    throw EInOutError(TransferCode(error));
}

int Descriptor(const FileHandle& file)
{
    return static_cast<int>(file.Get());
}

void CheckName(const std::string& name)
{
    if (name.find('\0') != std::string::npos)
        throw EInOutError(InvalidFileName);
}

// Opens without waiting: a pipe would block the open until its other end
// is opened. The flag is cleared again once the type is known.
int TryOpen(const std::string& name, int flags, mode_t mode = 0666)
{
    int fd = -1;
    do {
        fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

FileHandle OpenOrThrow(const std::string& name, int flags)
{
    const int fd = TryOpen(name, flags);
    if (fd < 0)
        ThrowOpenError(errno);
    return FileHandle(fd);
}

// Turns one of the descriptor's status flags (O_NONBLOCK, O_DIRECT) on or
// off; false, with errno set, where the system refuses.
bool SetStatusFlag(const FileHandle& file, int flag, bool on)
{
    const int flags = ::fcntl(Descriptor(file), F_GETFL);
    return flags >= 0 && ::fcntl(Descriptor(file), F_SETFL, on ? flags | flag : flags & ~flag) == 0;
}

void ClearNonBlocking(const FileHandle& file)
{
    if (!SetStatusFlag(file, O_NONBLOCK, false))
        ThrowTransferError(errno);
}

struct stat StatusOf(const FileHandle& file)
{
    struct stat status {};
    if (::fstat(Descriptor(file), &status) != 0)
        ThrowTransferError(errno);
    return status;
}

// Takes the share-mode lock for the whole file. A file system without
// lock support cannot enforce sharing; the file is used unlocked then.
void LockOrThrow(const FileHandle& file, short type)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(Descriptor(file), F_OFD_SETLK, &lock) == 0)
            return;
        switch (errno) {
        case EINTR: continue;
        case EAGAIN:
        case EACCES: throw EInOutError(SharingViolation);
        case EINVAL:
        case ENOLCK:
        case EOPNOTSUPP: return;
        default: ThrowOpenError(errno);
        }
    }
}

// The old file's lock is taken before anything is written; a list file
// must be something that takes data, not a pipe that waits for a reader.
FileHandle LockedTarget(FileHandle file)
{
    LockOrThrow(file, F_WRLCK);
    const mode_t type = StatusOf(file).st_mode & S_IFMT;
    if (type == S_IFIFO || type == S_IFSOCK)
        throw EInOutError(AccessDenied);
    return file;
}

void SyncOrThrow(const FileHandle& file)
{
    int error = 0;
    do {
        if (::fsync(Descriptor(file)) == 0)
            return;
        error = errno;
    } while (error == EINTR);
    // Devices such as /dev/null have nothing to hand to a disk.
    if ((error == EINVAL || error == EROFS) && !S_ISREG(StatusOf(file).st_mode))
        return;
    ThrowTransferError(error);
}

std::string FolderOf(const std::string& name)
{
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
}

// The rename is on the disk only once the folder is.
void SyncFolder(const std::string& name)
{
    const int fd = TryOpen(FolderOf(name), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;  // a folder we may write but not read; the file itself is on the disk
    const FileHandle folder(fd);
    int error = 0;
    do {
        if (::fsync(fd) == 0)
            return;
        error = errno;
    } while (error == EINTR);
    if (error != EINVAL)
        ThrowTransferError(error);
}

// The name that a write reaches: a link's target, so that the link stays.
// Empty when it can't be told.
std::string ResolvedName(const std::string& name)
{
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return name;
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(name.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// A new file beside name, ".NAME.XXXXXX", that no other file can be.
// Returns a closed handle where the folder takes no new file.
FileHandle CreateTemporary(const std::string& name, TemporaryName& temp)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const auto slash = name.rfind('/');
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = name.substr(0, base) + "." + name.substr(base) + ".";
        for (int i = 0; i < 6; ++i)
            candidate += Letters[random() % (sizeof Letters - 1)];
        const int fd = TryOpen(candidate, O_WRONLY | O_CREAT | O_EXCL);
        if (fd >= 0) {
            temp.Set(std::move(candidate));
            return FileHandle(fd);
        }
        switch (errno) {
        case EEXIST: continue;
        case EACCES:
        case EPERM:
        case ENAMETOOLONG: return {};
        default: ThrowOpenError(errno);
        }
    }
    ThrowOpenError(EEXIST);
}

// The new file gets the old one's mode and owners; where the owners can't
// be given (another user's file), it is false and the old file is written
// in place instead.
bool TakeOver(const FileHandle& file, const struct stat& old)
{
    const struct stat status = StatusOf(file);
    if ((status.st_uid != old.st_uid || status.st_gid != old.st_gid) &&
        ::fchown(Descriptor(file), old.st_uid, old.st_gid) != 0)
        return false;
    if (::fchmod(Descriptor(file), old.st_mode & 07777) != 0)
        ThrowTransferError(errno);
    return true;
}

// One write, again after a signal; returns the bytes written, at least
// one. Where refusable, a refused direct write (EINVAL) returns nothing
// written instead of throwing.
std::size_t WriteOnce(const FileHandle& file, const char* data, std::size_t size,
                      bool refusable = false)
{
    for (;;) {
        const ssize_t written = ::write(Descriptor(file), data, size);
        if (written > 0)
            return static_cast<std::size_t>(written);
        if (written == 0)
            ThrowTransferError(ENOSPC);
        if (errno == EINVAL && refusable)
            return 0;
        if (errno != EINTR)
            ThrowTransferError(errno);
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
    if (large)
        ::sync_file_range(Descriptor(file), 0, 0, SYNC_FILE_RANGE_WRITE);
}

// Direct writes need the memory, the length and the file position in
// whole units of the disk's block; a page is one on every disk we know,
// and a file system that wants more refuses the write, which is then
// made through the cache.
constexpr std::size_t DirectUnit = 4096;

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
        if (written == 0)
            return done;
        done += written;
        if (done % DirectUnit != 0)
            return done;
    }
    return done;
}

// A pipe whose reader went away must give an error, not end the program.
void IgnoreBrokenPipes()
{
    static const bool ignored = [] {
        struct sigaction current {};
        if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);
        return true;
    }();
    (void)ignored;
}

}  // namespace

FileHandle::~FileHandle()
{
    if (open_)
        ::close(static_cast<int>(handle_));
}

void TemporaryName::Remove()
{
    if (IsSet())
        ::unlink(name_.c_str());
    name_.clear();
}

void FileHandle::Close()
{
    if (!std::exchange(open_, false))
        return;
    // Linux releases the descriptor even when close reports EINTR, and
    // written data has been synced before, so only other failures count.
    if (::close(static_cast<int>(handle_)) != 0 && errno != EINTR)
        ThrowTransferError(errno);
}

InputFile::InputFile(const std::string& name)
{
    CheckName(name);
    FileHandle file = OpenOrThrow(name, O_RDONLY);
    // A pipe, socket or device has no end to read to.
    if (!S_ISREG(StatusOf(file).st_mode))
        throw EInOutError(AccessDenied);
    LockOrThrow(file, F_RDLCK);
    ClearNonBlocking(file);
    file_ = std::move(file);
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(Descriptor(file_), buffer, size);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            ThrowTransferError(errno);
    }
}

OutputFile::OutputFile(const std::string& name)
    : name_(name)
{
    CheckName(name);
    IgnoreBrokenPipes();
    // The list file is made and locked first, as a writer in place would:
    // while another copy writes it, nothing of ours is made.
    target_ = LockedTarget(OpenOrThrow(name, O_WRONLY | O_CREAT));
    const struct stat old = StatusOf(target_);
    if (S_ISREG(old.st_mode) && old.st_nlink == 1) {
        name_ = ResolvedName(name);
        if (!name_.empty())
            file_ = CreateTemporary(name_, temp_);
    }
    if (file_.IsOpen() && !TakeOver(file_, old)) {
        file_ = FileHandle();
        temp_.Remove();
    }
    if (!file_.IsOpen()) {
        // In place: not O_TRUNC, the file may be emptied only once the
        // lock shows that nobody else is writing it.
        file_ = std::move(target_);
        if (S_ISREG(old.st_mode)) {
            while (::ftruncate(Descriptor(file_), 0) != 0) {
                if (errno != EINTR)
                    ThrowOpenError(errno);
            }
        }
    }
    ClearNonBlocking(file_);
    // Only a new file of our own; what is written in place (a device, a
    // file with other links) is written the usual way, and so is a file
    // whose file system refuses the flag (some memory file systems).
    if (temp_.IsSet())
        direct_ = SetStatusFlag(file_, O_DIRECT, true);
}

void OutputFile::Write(const char* data, std::size_t size)
{
    if (direct_ && IsWholePages(data, size)) {
        const std::size_t written = WriteDirect(file_, data, size);
        if (written == size)
            return;
        data += written;
        size -= written;
    }
    if (std::exchange(direct_, false) && !SetStatusFlag(file_, O_DIRECT, false))
        ThrowTransferError(errno);
    WriteBuffered(file_, data, size);
}

void OutputFile::Commit()
{
    SyncOrThrow(file_);
    file_.Close();
    if (!temp_.IsSet())
        return;
    if (::rename(temp_.Get().c_str(), name_.c_str()) != 0)
        ThrowTransferError(errno);
    temp_.Release();
    SyncFolder(name_);
    target_.Close();
}

}  // namespace core::os
