// SPDX-FileCopyrightText: 2026 Fájlkezelés maintainers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux file layer: reading, writing and replacing. Linux does not
// enforce share modes, so they are emulated with open-file-description
// locks: a reader holds a shared lock, a writer an exclusive one, and two
// copies of the program respect each other the way they would on Windows.
// Finding the file is in LinuxFinding.cpp, its attributes in
// LinuxAttributes.cpp, the new file beside it in LinuxNewFile.cpp, the
// writes in LinuxWriting.cpp; what every path keeps is in docs/saving.md.
#include "OsFile.h"

#if !defined(__linux__)
#error "OsFileLinux.cpp needs Linux: open-file-description locks and sync_file_range"
#endif

#include "InOutError.h"
#include "LinuxAttributes.h"
#include "LinuxCalls.h"
#include "LinuxFinding.h"
#include "LinuxNewFile.h"
#include "LinuxWriting.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace core::os {
namespace {

void CheckName(const std::string& name)
{
    if (name.find('\0') != std::string::npos) {
        throw EInOutError(code::InvalidFileName);
    }
}

// A pipe, socket or device has no end to read to; a list file must be
// something that takes data, not a pipe that waits for a reader.
bool IsPipeOrSocket(const struct stat& status)
{
    return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
}

// Whether a new file that could not be given all of the old file's
// attributes is still no more open than the old one (invariant 4): only
// its owner, the old file's, may open it.
bool OnlyTheOwnerMayOpen(const FileHandle& file, const struct stat& old)
{
    const struct stat status = StatusOf(file);
    return status.st_uid == old.st_uid && (status.st_mode & 077) == 0;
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

// The source is found by the list files' walk: another user's link in a
// shared sticky folder leads to it no more than to a list file, whatever
// fs.protected_symlinks says (5), lest a save hand what it shows to that
// user. A link swapped in since the walk is looked at once more, then
// refused as a list file's would be.
InputFile::InputFile(const std::string& name)
{
    CheckName(name);
    for (int look = 0;; ++look) {
        if (look == 2) {
            throw EInOutError(code::SharingViolation);
        }
        const Place place = FindFile(name);
        const int fd = TryOpenAt(Descriptor(place.folder), place.name, O_RDONLY | O_NOFOLLOW);
        if (fd < 0 && errno == ELOOP) {
            continue;
        }
        if (fd < 0) {
            ThrowOpenError(errno);
        }
        FileHandle file(fd);
        if (!S_ISREG(StatusOf(file).st_mode)) {
            throw EInOutError(code::AccessDenied);
        }
        LockOrThrow(file, F_RDLCK);
        ClearNonBlocking(file);
        file_ = std::move(file);
        return;
    }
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

OutputFile::OutputFile(const std::string& name, std::uint64_t size)
    : size_(size)
{
    CheckName(name);
    IgnoreWriteSignals();
    OpenOldFile(name);
    if (way_ == Way::NewListFile && LosesRenamedFiles(folder_)) {
        MakeListFileInPlace();
    }
    if (way_ == Way::NewListFile) {
        RemoveLeftovers(folder_, name_);
        // Mode 0666 less the umask, as any new file (invariant 4); there
        // is no old file to write in place where the folder refuses.
        NewFile made = MakeNewFile(folder_, name_, 0666, newFileName_);
        if (!made.file.IsOpen()) {
            ThrowOpenError(made.refusal);
        }
        newFile_ = std::move(made.file);
    }
    ClearNonBlocking(newFile_);
    // Only a new file of our own; what is written in place (a device, a
    // file with other links) is written the usual way, and so is a file
    // whose file system refuses the flag (some memory file systems).
    if (way_ == Way::Replace || way_ == Way::NewListFile) {
        direct_ = SetStatusFlag(newFile_, O_DIRECT, true) == 0;
    }
}

// The old file is opened and locked first: while another copy writes or
// reads it, nothing of ours is made. It is opened for reading only: the
// replace writes nothing to it, and some file systems refuse a write open
// without truncation (gvfs) or fetch the whole file for one (rclone's
// cache); what the write open asked, whether the user may write it, is
// asked on its own. It counts only once the name is seen to lead to the
// file that was locked; another save may have renamed its own file over
// it in between, or someone a link in its place. That is looked at once
// more, then refused (invariant 5).
void OutputFile::OpenOldFile(const std::string& name)
{
    for (int look = 0;; ++look) {
        if (look == 2) {
            throw EInOutError(code::SharingViolation);
        }
        Place place = FindFile(name);
        const int folder = Descriptor(place.folder);
        int fd = TryOpenAt(folder, place.name, O_RDONLY | O_NOFOLLOW);
        bool writable = false;
        if (fd < 0 && errno == EACCES) {
            // A file that may be written but not read (0200) as in place.
            fd = TryOpenAt(folder, place.name, O_WRONLY | O_NOFOLLOW);
            writable = fd >= 0;
        }
        if (fd < 0 && errno == ENOENT) {
            folder_ = std::move(place.folder);
            name_ = std::move(place.name);
            way_ = Way::NewListFile;
            return;
        }
        if (fd < 0 && errno == ELOOP) {
            continue;  // a link swapped in since the walk
        }
        if (fd < 0) {
            ThrowOpenError(errno);
        }
        FileHandle old(fd);
        if (writable) {
            LockOrThrow(old, F_WRLCK);
        } else {
            RefuseUnwritable(folder, place.name);
            LockAsWriterOrThrow(old);
        }
        const struct stat status = StatusOf(old);
        if (IsPipeOrSocket(status)) {
            throw EInOutError(code::AccessDenied);
        }
        RefuseOthersFileInSharedFolder(place.folder, status);
        const NameNow now = LookUpName(place.folder, place.name, status);
        if (!now.leadsToFile) {
            continue;
        }
        folder_ = std::move(place.folder);
        name_ = std::move(place.name);
        oldFile_ = std::move(old);
        oldFileWritable_ = writable;
        if (S_ISREG(status.st_mode) && status.st_nlink <= 1 && !now.mountedAlone &&
            !LosesRenamedFiles(folder_)) {
            StartReplace(status);
        } else {
            // Keeps the other names, the device, the mount, the content
            // of an archive (2, 5, 3); a failure midway leaves a part (1
            // is given up, documented).
            StartInPlace(0, S_ISREG(status.st_mode));
        }
        return;
    }
}

// The locked old file once more, for writing in place: through its
// descriptor's entry in /proc, which leads to that file whatever its name
// leads to now, or by its name where there is no /proc; either way it
// must be the same file (5). Its lock becomes a writer's. 0, or the errno
// of the refusal.
int OutputFile::OpenOldFileForWriting()
{
    if (oldFileWritable_) {
        return 0;
    }
    int fd = TryOpenAt(AT_FDCWD, SelfPath(oldFile_), O_WRONLY);
    if (fd < 0 && errno == ENOENT) {
        fd = TryOpenAt(Descriptor(folder_), name_, O_WRONLY | O_NOFOLLOW);
    }
    if (fd < 0) {
        return errno;
    }
    FileHandle file(fd);
    const struct stat was = StatusOf(oldFile_);
    const struct stat is = StatusOf(file);
    if (was.st_dev != is.st_dev || was.st_ino != is.st_ino) {
        throw EInOutError(code::SharingViolation);
    }
    oldFile_ = std::move(file);  // the reader's lock goes with the read open
    LockOrThrow(oldFile_, F_WRLCK);
    oldFileWritable_ = true;
    return 0;
}

void OutputFile::StartReplace(const struct stat& status)
{
    Attributes old;
    old.status = status;
    // Read before anything is made: a file system that can't tell them
    // leaves nothing behind (2), and the old file keeps them in place (4).
    if (const int unreadable = ReadAttributes(oldFile_, old)) {
        StartInPlace(unreadable, true);
        return;
    }
    RemoveLeftovers(folder_, name_);
    // Private (0600) until its owner and ACL are those of the old file (4).
    NewFile made = MakeNewFile(folder_, name_, 0600, newFileName_);
    if (!made.file.IsOpen()) {
        // The folder takes no new file; the file itself may be writable.
        StartInPlace(made.refusal, true);
        return;
    }
    const int refused = GiveAttributes(made.file, old);
    if (refused != 0 && OpenOldFileForWriting() == 0) {
        // In place keeps what the new file could not be given (4).
        made.file = FileHandle();
        newFileName_.Remove();
        StartInPlace(refused, true);
        return;
    }
    if (refused != 0 && !OnlyTheOwnerMayOpen(made.file, old.status)) {
        ThrowTransferError(refused);  // neither way keeps 4: a true error
    }
    newFile_ = std::move(made.file);
}

void OutputFile::StartInPlace(int whyNotReplaced, bool regular)
{
    if (const int refused = OpenOldFileForWriting()) {
        ThrowOpenError(whyNotReplaced != 0 ? whyNotReplaced : refused);
    }
    way_ = Way::InPlace;
    newFile_ = std::move(oldFile_);
    // Not O_TRUNC: the file may be emptied only once the lock shows that
    // nobody else is writing it, and the room for the new content is
    // there (1).
    if (regular) {
        ReserveAndEmpty(newFile_, size_);
    }
}

// Where a file renamed in the folder would be lost (an archive mount), a
// new list file is made under its own name and written there (3); only
// this save's file goes on a failure, and a kill midway leaves a part (1
// given up, documented).
void OutputFile::MakeListFileInPlace()
{
    const int fd = TryOpenAt(Descriptor(folder_), name_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0 && errno == EEXIST) {
        throw EInOutError(code::SharingViolation);  // another save's file stays (2)
    }
    if (fd < 0) {
        ThrowOpenError(errno);
    }
    newFile_ = FileHandle(fd);
    newFileName_.Set(name_, Descriptor(folder_));
    LockOrThrow(newFile_, F_WRLCK);
    way_ = Way::NewInPlace;
}

OutputFile::~OutputFile()
{
    newFile_ = FileHandle();
    newFileName_.Remove();
}

void OutputFile::Write(const char* data, std::size_t size)
{
    if (direct_ && IsWholePages(data, size)) {
        const std::size_t written = WriteDirect(newFile_, data, size);
        if (written == size) {
            return;
        }
        data += written;
        size -= written;
    }
    if (std::exchange(direct_, false)) {
        if (const int error = SetStatusFlag(newFile_, O_DIRECT, false)) {
            ThrowTransferError(error);
        }
    }
    WriteBuffered(newFile_, data, size);
}

// The name that nothing had is given without replacing anything: where
// another save took it first, its file stays and ours fails with 32 (1, 2).
void OutputFile::PutNewListFileInPlace()
{
    const int folder = Descriptor(folder_);
    if (!newFileName_.IsSet()) {
        const int error = LinkNameless(newFile_, folder_, name_);
        if (error == EEXIST) {
            throw EInOutError(code::SharingViolation);
        }
        if (error != 0) {
            ThrowTransferError(error);
        }
        return;
    }
    const char* ownName = newFileName_.Get().c_str();
    if (::renameat2(folder, ownName, folder, name_.c_str(), RENAME_NOREPLACE) == 0) {
        newFileName_.Release();
        return;
    }
    if (errno == EEXIST) {
        throw EInOutError(code::SharingViolation);
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        ThrowTransferError(errno);
    }
    // Without the flag (FUSE, some network file systems) a second name is
    // as exclusive.
    if (::linkat(folder, ownName, folder, name_.c_str(), 0) == 0) {
        newFileName_.Remove();
        return;
    }
    if (errno == EEXIST) {
        throw EInOutError(code::SharingViolation);
    }
    // Without links either (FAT, exFAT, sshfs; an archive mount says
    // ENOENT, rclone EIO) a plain rename where the name is still free: a
    // file that another save puts there in between is replaced as by a
    // later save, which keeps 1 and 3.
    const int linkError = errno;
    if (linkError != EPERM && linkError != EOPNOTSUPP && linkError != ENOSYS &&
        linkError != EMLINK && linkError != ENOENT && linkError != EIO) {
        ThrowTransferError(linkError);
    }
    const NameNow now = LookUpName(folder_, name_, StatusOf(newFile_));
    if (now.leadsToFile) {
        newFileName_.Remove();  // a bridge made the link after all (2)
        return;
    }
    if (now.taken) {
        throw EInOutError(code::SharingViolation);  // another save's file stays (1, 2)
    }
    if (::renameat(folder, ownName, folder, name_.c_str()) != 0) {
        ThrowTransferError(errno);
    }
    newFileName_.Release();
}

void OutputFile::ReplaceOldFile()
{
    const int folder = Descriptor(folder_);
    if (!newFileName_.IsSet()) {
        NameNameless(newFile_, folder_, name_, newFileName_);
    }
    // Only the file that was checked and locked is replaced (5).
    if (!LookUpName(folder_, name_, StatusOf(oldFile_)).leadsToFile) {
        throw EInOutError(code::SharingViolation);
    }
    if (::renameat(folder, newFileName_.Get().c_str(), folder, name_.c_str()) == 0) {
        newFileName_.Release();
        return;
    }
    const int error = errno;
    if (error == EACCES || error == EPERM) {
        ThrowOpenError(error);  // an append-only old file, a refusing server
    }
    if ((error != EBUSY && error != EXDEV) || OpenOldFileForWriting() != 0) {
        ThrowTransferError(error);
    }
    // A mount of its own can't be renamed over: its content is handed over.
    CopyInPlace(newFile_, oldFile_);
    newFileName_.Remove();
}

void OutputFile::Commit()
{
    SyncOrThrow(newFile_);
    switch (way_) {
    case Way::InPlace: newFile_.Close(); return;
    case Way::NewInPlace: break;
    case Way::NewListFile:
        FlushOnClose(newFile_);
        PutNewListFileInPlace();
        break;
    case Way::Replace:
        FlushOnClose(newFile_);
        ReplaceOldFile();
        break;
    }
    // Success only once the name is on the disk too (3).
    SyncFolder(folder_, newFile_);
    newFileName_.Release();
    newFile_.Close();
    // The old file is off its name now; a bridge that complains on closing
    // it (rclone: EPERM for a write open it could not serve) says nothing
    // of the new content, which is synced and named (3).
    oldFile_ = FileHandle();
}

}  // namespace core::os
