// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux file layer. Linux does not enforce share modes, so they are
// emulated with open-file-description locks: a reader holds a shared lock,
// a writer an exclusive one, and two copies of the program respect each
// other the way they would on Windows.
#include "OsFile.h"

#if !defined(__linux__)
#error "OsFileLinux.cpp needs Linux: open-file-description locks and sync_file_range"
#endif

#include "InOutError.h"
#include "TemporaryNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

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
    if (name.find('\0') != std::string::npos) {
        throw EInOutError(InvalidFileName);
    }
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
    if (fd < 0) {
        ThrowOpenError(errno);
    }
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
    if (!SetStatusFlag(file, O_NONBLOCK, false)) {
        ThrowTransferError(errno);
    }
}

struct stat StatusOf(const FileHandle& file)
{
    struct stat status{};
    if (::fstat(Descriptor(file), &status) != 0) {
        ThrowTransferError(errno);
    }
    return status;
}

// Takes the share-mode lock for the whole file. A file system without
// lock support cannot enforce sharing; the file is used unlocked then.
void LockOrThrow(const FileHandle& file, short type)
{
    struct flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    for (;;) {
        if (::fcntl(Descriptor(file), F_OFD_SETLK, &lock) == 0) {
            return;
        }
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
    if (type == S_IFIFO || type == S_IFSOCK) {
        throw EInOutError(AccessDenied);
    }
    return file;
}

void SyncOrThrow(const FileHandle& file)
{
    int error = 0;
    do {
        if (::fsync(Descriptor(file)) == 0) {
            return;
        }
        error = errno;
    } while (error == EINTR);
    // Devices such as /dev/null have nothing to hand to a disk.
    if ((error == EINVAL || error == EROFS) && !S_ISREG(StatusOf(file).st_mode)) {
        return;
    }
    ThrowTransferError(error);
}

// The rename is on the disk only once the folder is. A folder that we may
// write but not read has no handle to flush; the file itself is on the
// disk then.
void SyncFolder(const FileHandle& folder)
{
    int error = 0;
    do {
        if (::fsync(Descriptor(folder)) == 0) {
            return;
        }
        error = errno;
    } while (error == EINTR);
    if (error != EINVAL && error != EBADF) {
        ThrowTransferError(error);
    }
}

// Where a name leads: a folder, held open, and a name in it that is no link.
struct Place {
    FileHandle folder;
    std::string name;
};

// A folder's handle: one that can be read and flushed where we may read
// it, else one that only names it.
FileHandle OpenFolder(int from, const std::string& name)
{
    int fd = -1;
    do {
        fd = ::openat(from, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 && errno == EACCES) {
            fd = ::openat(from, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        }
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        ThrowOpenError(errno);
    }
    return FileHandle(fd);
}

std::string ReadLink(const FileHandle& folder, const std::string& name)
{
    std::string text(256, '\0');
    for (;;) {
        const ssize_t length =
            ::readlinkat(Descriptor(folder), name.c_str(), text.data(), text.size());
        if (length < 0) {
            ThrowOpenError(errno);
        }
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// The system's own rule for links in a shared folder (fs.protected_symlinks),
// kept here because links are followed by hand: in a sticky folder that
// everyone may write, only our own links and the folder owner's.
bool MayFollow(const FileHandle& folder, const struct stat& link)
{
    const struct stat status = StatusOf(folder);
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == ::geteuid() || link.st_uid == status.st_uid;
}

constexpr int MaxLinks = 40;  // as many as the system follows in one path

// Follows the name's links one at a time, each relative to the folder it
// is in, so that every later step works on what was looked at here.
Place Resolve(std::string path)
{
    FileHandle from;  // the folder of the last link; none: the current folder
    for (int link = 0;; ++link) {
        if (path.empty()) {
            ThrowOpenError(ENOENT);
        }
        const auto slash = path.rfind('/');
        const std::string folderName = slash == std::string::npos ? "."
                                       : slash == 0               ? "/"
                                                                  : path.substr(0, slash);
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.empty()) {
            name = ".";  // a name ending in a slash is a folder's
        }
        FileHandle folder = OpenFolder(from.IsOpen() ? Descriptor(from) : AT_FDCWD, folderName);
        struct stat status{};
        if (::fstatat(Descriptor(folder), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                ThrowOpenError(errno);
            }
            return {std::move(folder), std::move(name)};
        }
        if (!S_ISLNK(status.st_mode)) {
            return {std::move(folder), std::move(name)};
        }
        if (link == MaxLinks) {
            ThrowOpenError(ELOOP);
        }
        if (!MayFollow(folder, status)) {
            ThrowOpenError(EACCES);
        }
        path = ReadLink(folder, name);
        from = std::move(folder);
    }
}

// Opens the list file at its place, making it where there is none; made
// tells which. Returns a closed handle where the name changed under us
// (a link or a file appeared since it was looked up).
FileHandle OpenTarget(const Place& place, bool& made)
{
    const int flags = O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    for (;;) {
        int fd = ::openat(Descriptor(place.folder), place.name.c_str(), flags);
        made = fd < 0 && errno == ENOENT;
        if (made) {
            fd = ::openat(Descriptor(place.folder), place.name.c_str(), flags | O_CREAT | O_EXCL,
                          0666);
        }
        if (fd >= 0) {
            return FileHandle(fd);
        }
        switch (errno) {
        case EINTR: continue;
        case ELOOP:
        case EEXIST: return {};
        default: ThrowOpenError(errno);
        }
    }
}

// Whether the name in the folder still leads to the open file, which has
// not been removed; mountRoot tells whether it is mounted there on its own.
bool IsNamed(int folder, const char* name, const struct stat& file, bool& mountRoot)
{
    struct statx status{};
    if (file.st_nlink == 0 ||
        ::statx(folder, name, AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO, &status) != 0) {
        return false;
    }
    mountRoot = (status.stx_attributes_mask & status.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    return makedev(status.stx_dev_major, status.stx_dev_minor) == file.st_dev &&
           status.stx_ino == file.st_ino;
}

// Whether a failure to make a file in the folder means that the list file
// is to be written in place: the folder takes no new file, but the file
// itself may still be written.
bool FolderTakesNoFile(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case ENAMETOOLONG:
    case EROFS:
    case EDQUOT:
    case ENOSPC: return true;
    default: return false;
    }
}

// A nameless file is given its name through /proc, or by a process that
// may open files by handle alone.
bool CanNameLater()
{
    static const bool can = ::access("/proc/self/fd", X_OK) == 0;
    return can;
}

// Gives the nameless new file a name of the pattern, from which it is
// renamed over the old one.
void LinkTemporary(const FileHandle& file, int folder, const std::string& name, TemporaryName& temp)
{
    const std::string self = "/proc/self/fd/" + std::to_string(Descriptor(file));
    const auto link = [&](const std::string& candidate) {
        if (::linkat(AT_FDCWD, self.c_str(), folder, candidate.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            ::linkat(Descriptor(file), "", folder, candidate.c_str(), AT_EMPTY_PATH) == 0) {
            return Attempt::Made;
        }
        if (errno != EEXIST) {
            ThrowTransferError(errno);
        }
        return Attempt::NameTaken;
    };
    temp.Set(MakeTemporaryName({}, name, link, EEXIST).value(), folder);
}

// The new file beside the list file, made 0600 so that nobody else can
// open it before it has the old file's owner and mode, and locked, so that
// no other save takes it for a leftover. Without a name where the file
// system allows it, which leaves nothing behind after a kill; else named
// ".NAME.XXXXXX". Returns a closed handle where the folder takes no new
// file.
FileHandle CreateTemporary(const FileHandle& folderHandle, const std::string& name,
                           TemporaryName& temp)
{
    const int folder = Descriptor(folderHandle);
    FileHandle file;
    if (CanNameLater()) {
        int fd = -1;
        do {
            fd = ::openat(folder, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0 && FolderTakesNoFile(errno)) {
            return {};
        }
        if (fd >= 0) {
            file = FileHandle(fd);
        }
    }
    if (!file.IsOpen()) {
        // Not every file system has nameless files (EOPNOTSUPP, EISDIR).
        const auto create = [&](const std::string& candidate) {
            const int fd =
                ::openat(folder, candidate.c_str(),
                         O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
            if (fd >= 0) {
                file = FileHandle(fd);
                return Attempt::Made;
            }
            if (FolderTakesNoFile(errno)) {
                return Attempt::FolderRefuses;
            }
            if (errno != EEXIST && errno != EINTR) {
                ThrowOpenError(errno);
            }
            return Attempt::NameTaken;
        };
        std::optional<std::string> made = MakeTemporaryName({}, name, create, EEXIST);
        if (!made) {
            return {};
        }
        temp.Set(std::move(*made), folder);
    }
    LockOrThrow(file, F_WRLCK);
    return file;
}

// The names of a file's extended attributes (ACLs among them); false
// where they can't be read. A file system without them has none.
bool AttributeNames(const FileHandle& file, std::vector<std::string>& names)
{
    names.clear();
    std::string list;
    for (;;) {
        const ssize_t size = ::flistxattr(Descriptor(file), nullptr, 0);
        if (size < 0) {
            return errno == ENOTSUP;
        }
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(Descriptor(file), list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
    for (std::size_t at = 0; at < list.size(); at += names.back().size() + 1) {
        names.emplace_back(list.c_str() + at);
    }
    return true;
}

bool AttributeValue(const FileHandle& file, const std::string& name, std::string& value)
{
    for (;;) {
        const ssize_t size = ::fgetxattr(Descriptor(file), name.c_str(), nullptr, 0);
        if (size < 0) {
            return false;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::fgetxattr(Descriptor(file), name.c_str(), value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) {
            return false;
        }
    }
}

// The new file gets exactly the old one's extended attributes: those it
// got from the folder (a default ACL) go, those of the old file come.
bool CopyAttributes(const FileHandle& from, const FileHandle& to)
{
    std::vector<std::string> wanted, present;
    if (!AttributeNames(from, wanted) || !AttributeNames(to, present)) {
        return false;
    }
    for (const std::string& name : present) {
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() &&
            ::fremovexattr(Descriptor(to), name.c_str()) != 0) {
            return false;
        }
    }
    std::string value, old;
    for (const std::string& name : wanted) {
        if (!AttributeValue(from, name, value)) {
            return false;
        }
        // What is already there (a security label) needs no right to set.
        if (AttributeValue(to, name, old) && old == value) {
            continue;
        }
        if (::fsetxattr(Descriptor(to), name.c_str(), value.data(), value.size(), 0) != 0) {
            return false;
        }
    }
    return true;
}

// The new file gets the old one's owners, mode and extended attributes;
// where any of them can't be given (another user's file, an attribute we
// may not set), it is false and the old file is written in place instead.
bool TakeOver(const FileHandle& file, const FileHandle& target, const struct stat& old)
{
    const struct stat status = StatusOf(file);
    if ((status.st_uid != old.st_uid || status.st_gid != old.st_gid) &&
        ::fchown(Descriptor(file), old.st_uid, old.st_gid) != 0) {
        return false;
    }
    if (::fchmod(Descriptor(file), old.st_mode & 07777) != 0) {
        ThrowTransferError(errno);
    }
    return CopyAttributes(target, file);
}

// Removes what earlier saves of this name left when they were killed
// before their rename: files of the pattern whose lock nobody holds.
// Failures are ignored; they leave only untidiness.
void RemoveLeftovers(const FileHandle& folder, const std::string& name)
{
    const int fd = ::openat(Descriptor(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    struct CloseFolder {
        void operator()(DIR* entries) const { ::closedir(entries); }
    };
    const std::unique_ptr<DIR, CloseFolder> entries(::fdopendir(fd));
    if (!entries) {
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(entries.get())) {
        if (!IsTemporaryNameFor(name, entry->d_name)) {
            continue;
        }
        const int leftover = ::openat(Descriptor(folder), entry->d_name,
                                      O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (leftover < 0) {
            continue;
        }
        const FileHandle file(leftover);
        struct flock lock{};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        struct stat status{};
        bool mountRoot = false;
        if (::fcntl(leftover, F_OFD_SETLK, &lock) == 0 && ::fstat(leftover, &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_nlink == 1 &&
            IsNamed(Descriptor(folder), entry->d_name, status, mountRoot)) {
            ::unlinkat(Descriptor(folder), entry->d_name, 0);
        }
    }
}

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

// Hands the new file's content to the old file itself, for a name that
// can't be renamed over (EBUSY, EXDEV: a mount point of its own).
void CopyInPlace(const FileHandle& from, const FileHandle& to)
{
    if (!SetStatusFlag(from, O_DIRECT, false)) {
        ThrowTransferError(errno);
    }
    const off_t size = StatusOf(from).st_size;
    while (::ftruncate(Descriptor(to), 0) != 0) {
        if (errno != EINTR) {
            ThrowTransferError(errno);
        }
    }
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

}  // namespace

FileHandle::~FileHandle()
{
    if (open_) {
        ::close(static_cast<int>(handle_));
    }
}

void TemporaryName::Remove()
{
    if (IsSet()) {
        ::unlinkat(static_cast<int>(folder_), name_.c_str(), 0);
    }
    name_.clear();
}

void FileHandle::Close()
{
    if (!std::exchange(open_, false)) {
        return;
    }
    // Linux releases the descriptor even when close reports EINTR, and
    // written data has been synced before, so only other failures count.
    if (::close(static_cast<int>(handle_)) != 0 && errno != EINTR) {
        ThrowTransferError(errno);
    }
}

InputFile::InputFile(const std::string& name)
{
    CheckName(name);
    FileHandle file = OpenOrThrow(name, O_RDONLY);
    // A pipe, socket or device has no end to read to.
    if (!S_ISREG(StatusOf(file).st_mode)) {
        throw EInOutError(AccessDenied);
    }
    LockOrThrow(file, F_RDLCK);
    ClearNonBlocking(file);
    file_ = std::move(file);
}

std::size_t InputFile::Read(char* buffer, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(Descriptor(file_), buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            ThrowTransferError(errno);
        }
    }
}

OutputFile::OutputFile(const std::string& name)
{
    CheckName(name);
    IgnoreWriteSignals();
    // The list file is made and locked first, as a writer in place would:
    // while another copy writes it, nothing of ours is made. It counts only
    // once the name is seen to lead to the file that was locked; another
    // save may have renamed its own file over it in between, or someone a
    // link in its place. That is looked at once more, then refused.
    struct stat old{};
    bool mountRoot = false;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 2) {
            throw EInOutError(SharingViolation);
        }
        Place place = Resolve(name);
        bool made = false;
        FileHandle target = OpenTarget(place, made);
        if (!target.IsOpen()) {
            continue;
        }
        folder_ = std::move(place.folder);
        name_ = std::move(place.name);
        if (made) {
            made_.Set(name_, Descriptor(folder_));
        }
        target_ = LockedTarget(std::move(target));
        old = StatusOf(target_);
        if (IsNamed(Descriptor(folder_), name_.c_str(), old, mountRoot)) {
            break;
        }
        made_.Release();
        target_ = FileHandle();
    }
    if (S_ISREG(old.st_mode) && old.st_nlink == 1 && !mountRoot) {
        RemoveLeftovers(folder_, name_);
        file_ = CreateTemporary(folder_, name_, temp_);
    }
    if (file_.IsOpen() && !TakeOver(file_, target_, old)) {
        file_ = FileHandle();
        temp_.Remove();
    }
    if (!file_.IsOpen()) {
        // In place: not O_TRUNC, the file may be emptied only once the
        // lock shows that nobody else is writing it.
        file_ = std::move(target_);
        if (S_ISREG(old.st_mode)) {
            while (::ftruncate(Descriptor(file_), 0) != 0) {
                if (errno != EINTR) {
                    ThrowOpenError(errno);
                }
            }
        }
    }
    ClearNonBlocking(file_);
    // Only a new file of our own; what is written in place (a device, a
    // file with other links) is written the usual way, and so is a file
    // whose file system refuses the flag (some memory file systems).
    if (target_.IsOpen()) {
        direct_ = SetStatusFlag(file_, O_DIRECT, true);
    }
}

OutputFile::~OutputFile()
{
    // A list file that this save made and could not fill goes again.
    file_ = FileHandle();
    temp_.Remove();
    made_.Remove();
}

void OutputFile::Write(const char* data, std::size_t size)
{
    if (direct_ && IsWholePages(data, size)) {
        const std::size_t written = WriteDirect(file_, data, size);
        if (written == size) {
            return;
        }
        data += written;
        size -= written;
    }
    if (std::exchange(direct_, false) && !SetStatusFlag(file_, O_DIRECT, false)) {
        ThrowTransferError(errno);
    }
    WriteBuffered(file_, data, size);
}

void OutputFile::Commit()
{
    SyncOrThrow(file_);
    if (!target_.IsOpen()) {
        file_.Close();
        made_.Release();
        return;
    }
    const int folder = Descriptor(folder_);
    if (!temp_.IsSet()) {
        LinkTemporary(file_, folder, name_, temp_);
    }
    // Only the file that was checked and locked is replaced.
    bool mountRoot = false;
    if (!IsNamed(folder, name_.c_str(), StatusOf(target_), mountRoot)) {
        throw EInOutError(SharingViolation);
    }
    if (::renameat(folder, temp_.Get().c_str(), folder, name_.c_str()) == 0) {
        temp_.Release();
    } else {
        if (errno != EBUSY && errno != EXDEV) {
            ThrowTransferError(errno);
        }
        CopyInPlace(file_, target_);
        temp_.Remove();
    }
    made_.Release();
    file_.Close();
    target_.Close();
    SyncFolder(folder_);
}

}  // namespace core::os
